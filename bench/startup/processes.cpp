// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "startup/processes.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace startup {

namespace {

// The fields of /proc/PID/stat after the command name, which may itself hold spaces.
std::vector<std::string> statFields(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const auto close = line.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(line.substr(close + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

} // namespace

std::vector<pid_t> processTree(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto fields = statFields(std::stoi(name));
        // fields[0] is the state, fields[1] the parent.
        if (fields.size() > 1)
            children.emplace(std::stoi(fields[1]), std::stoi(name));
    }
    std::vector<pid_t> tree{root};
    for (std::size_t next = 0; next < tree.size(); ++next) {
        const auto [first, last] = children.equal_range(tree[next]);
        for (auto child = first; child != last; ++child)
            tree.push_back(child->second);
    }
    return tree;
}

std::set<std::string> pluginsOf(pid_t pid)
{
    std::set<std::string> plugins;
    std::ifstream file("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(file, line);) {
        const auto at = line.find("/plugins/");
        if (at != std::string::npos)
            plugins.insert(line.substr(at + std::strlen("/plugins/")));
    }
    return plugins;
}

Memory memoryOf(pid_t pid)
{
    Memory memory;
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("Pss:", 0) == 0)
            memory.pssKiB = std::strtol(line.c_str() + 4, nullptr, 10);
        else if (line.rfind("Rss:", 0) == 0)
            memory.rssKiB = std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return memory;
}

long cpuTicks(const std::vector<pid_t>& tree)
{
    long ticks = 0;
    for (const pid_t pid : tree) {
        const auto fields = statFields(pid);
        // utime and stime are the 14th and 15th fields of the whole line.
        if (fields.size() > 12)
            ticks += std::stol(fields[11]) + std::stol(fields[12]);
    }
    return ticks;
}

} // namespace startup
