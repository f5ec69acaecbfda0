// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "site_server.h"

#include "CompanionSite.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

SiteServer::SiteServer(int port) : m_port(port) {}

SiteServer::~SiteServer()
{
    if (m_thread.joinable()) {
        m_stop = true;
        m_thread.join();
    }
    if (m_listener >= 0)
        close(m_listener);
}

bool SiteServer::start(std::string& error)
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_listener < 0 ||
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0) {
        error =
            "cannot listen on 127.0.0.1:" + std::to_string(m_port) + ": " + std::strerror(errno);
        return false;
    }
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SiteServer::serve()
{
    struct Connection
    {
        int socket;
        std::string request;
    };
    std::vector<Connection> connections;
    while (!m_stop) {
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const Connection& connection : connections)
            watched.push_back({connection.socket, POLLIN, 0});
        if (poll(watched.data(), watched.size(), 100) <= 0)
            continue;
        if ((watched[0].revents & POLLIN) != 0) {
            const int accepted = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0)
                connections.push_back({accepted, {}});
        }
        // Browsers open connections ahead of need; each is answered once its request is whole.
        for (std::size_t index = 1; index < watched.size(); ++index) {
            if (watched[index].revents == 0)
                continue;
            Connection& connection = connections[index - 1];
            char buffer[4096];
            const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
            if (got > 0)
                connection.request.append(buffer, static_cast<std::size_t>(got));
            const bool whole = connection.request.find("\r\n\r\n") != std::string::npos;
            if (whole)
                reply(connection.socket, connection.request);
            if (whole || got <= 0) {
                close(connection.socket);
                connection.socket = -1;
            }
        }
        std::erase_if(connections,
                      [](const Connection& connection) { return connection.socket < 0; });
    }
    for (const Connection& connection : connections)
        close(connection.socket);
}

void SiteServer::reply(int socket, const std::string& request)
{
    ++m_requests;
    // "GET /path?query HTTP/1.1"; the rest of the request does not matter here.
    const std::string line = request.substr(0, request.find("\r\n"));
    const auto targetStart = line.find(' ');
    const auto targetEnd = line.find(' ', targetStart + 1);
    const bool get = line.rfind("GET ", 0) == 0 && targetEnd != std::string::npos;
    QByteArray response;
    if (get) {
        const std::string target = line.substr(targetStart + 1, targetEnd - targetStart - 1);
        const QUrl address(QStringLiteral("http://127.0.0.1") + QString::fromStdString(target));
        const site::Document document = site::Fetch(address);
        response = document.found ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n")
                                  : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n");
        response += "Content-Type: " + document.contentType + "\r\n";
        response += "Content-Length: " + QByteArray::number(document.body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n" + document.body;
    } else {
        response = QByteArrayLiteral("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n"
                                     "Connection: close\r\n\r\n");
    }
    for (qsizetype sent = 0; sent < response.size();) {
        const ssize_t wrote = send(socket, response.constData() + sent,
                                   static_cast<std::size_t>(response.size() - sent), MSG_NOSIGNAL);
        if (wrote <= 0)
            break;
        sent += wrote;
    }
}
