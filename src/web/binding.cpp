// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The core as the web page reaches it: plain C functions over UTF-8 strings, compiled to
// WebAssembly with the core. The page only gathers the answers and shows what comes back; every
// result, text and page is decided here, by the same code as the window's.

#include "app/texts.h"
#include "companion/companion_page.h"
#include "rtl/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <array>
#include <cstddef>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using companion::ActionCode;

valuation::Answers answers;
// The text of the last box, and the page the last calculation sends the pane to.
std::string boxText;
std::optional<ActionCode> pageAfterCalculation;
std::string constantText;

struct Field
{
    std::string_view Name;
    std::string valuation::Answers::*Member;
};

// The answers by the names of the page's controls, which are the window's.
constexpr std::array kFields{
    Field{"Edit1", &valuation::Answers::Edit1},   Field{"Edit4", &valuation::Answers::Edit4},
    Field{"Edit5", &valuation::Answers::Edit5},   Field{"Edit61", &valuation::Answers::Edit61},
    Field{"Edit62", &valuation::Answers::Edit62}, Field{"Edit7", &valuation::Answers::Edit7},
    Field{"Edit8", &valuation::Answers::Edit8},
};

struct Option
{
    std::string_view Name;
    bool valuation::Answers::*Member;
};

constexpr std::array kOptions{
    Option{"Rb2Y", &valuation::Answers::Rb2Y},   Option{"Rb3Y", &valuation::Answers::Rb3Y},
    Option{"Rb9N", &valuation::Answers::Rb9N},   Option{"Rb10Y", &valuation::Answers::Rb10Y},
    Option{"Rb10N", &valuation::Answers::Rb10N}, Option{"Rb11Y", &valuation::Answers::Rb11Y},
    Option{"Rb12Y", &valuation::Answers::Rb12Y}, Option{"Rb13Y", &valuation::Answers::Rb13Y},
    Option{"Rb14Y", &valuation::Answers::Rb14Y}, Option{"Rb15Y", &valuation::Answers::Rb15Y},
    Option{"Rb16Y", &valuation::Answers::Rb16Y}, Option{"Rb17Y", &valuation::Answers::Rb17Y},
    Option{"Rb18Y", &valuation::Answers::Rb18Y}, Option{"Rb19Y", &valuation::Answers::Rb19Y},
    Option{"Rb20N", &valuation::Answers::Rb20N}, Option{"Rb21Y", &valuation::Answers::Rb21Y},
    Option{"Rb22Y", &valuation::Answers::Rb22Y}, Option{"Rb23Y", &valuation::Answers::Rb23Y},
    Option{"Rb24Y", &valuation::Answers::Rb24Y}, Option{"Rb25Y", &valuation::Answers::Rb25Y},
    Option{"Rb26Y", &valuation::Answers::Rb26Y},
};

const char* FileOf(std::optional<ActionCode> page)
{
    // The table's names are literals: their data ends in a NUL.
    return companion::PageFile(page).data();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding as the window's address parser does it: a "%" without two hexadecimal
// digits stays as it is, and "+" is not a blank.
std::string Decoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

extern "C" {

// The answers as the page shows them at start.
EMSCRIPTEN_KEEPALIVE void quenzal_reset()
{
    answers = {};
}

// A number field's raw text, of `length` bytes (it may hold any character a paste brought).
// Returns 0 for a name that is no number field.
EMSCRIPTEN_KEEPALIVE int quenzal_set_field(const char* name, const char* text, std::size_t length)
{
    for (const Field& field : kFields) {
        if (field.Name == name) {
            answers.*field.Member = std::string(text, length);
            return 1;
        }
    }
    return 0;
}

// An option button that is checked. The rules read only some of them; the others change
// nothing, as in the window.
EMSCRIPTEN_KEEPALIVE void quenzal_check_option(const char* name)
{
    for (const Option& option : kOptions) {
        if (option.Name == name)
            answers.*option.Member = true;
    }
}

// Calculate: 1 when the report is ready, 0 when a field failed to convert and the error box's
// text is. Either way quenzal_box_text() has the text.
EMSCRIPTEN_KEEPALIVE int quenzal_calculate()
{
    pageAfterCalculation.reset();
    try {
        const valuation::ResultReport report =
            valuation::ComposeResultText(valuation::CalculateWorth(answers));
        boxText = report.Text;
        if (report.NegativePageDue)
            pageAfterCalculation = ActionCode::L;
        return 1;
    } catch (const rtl::EConvertError& error) {
        boxText = app::ErrorBoxText(error.Message());
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE const char* quenzal_box_text()
{
    return boxText.c_str();
}

// The page the last calculation sends the pane to, or "" to leave it.
EMSCRIPTEN_KEEPALIVE const char* quenzal_page_after_calculation()
{
    return pageAfterCalculation ? FileOf(pageAfterCalculation) : "";
}

// The page that checking an option button sends the pane to, or "" to leave it.
EMSCRIPTEN_KEEPALIVE const char* quenzal_page_for_option(const char* name)
{
    const std::optional<ActionCode> page = companion::PageForOption(name);
    return page ? FileOf(page) : "";
}

// The page at a site address's path and query ("/soft/Velharo.aspx?T=B"), or the "not found"
// page.
EMSCRIPTEN_KEEPALIVE const char* quenzal_page_at(const char* address)
{
    const std::string_view text(address);
    const std::size_t mark = text.find('?');
    const std::string path = Decoded(text.substr(0, mark));
    std::vector<std::string> texts;
    if (mark != std::string_view::npos) {
        std::string_view query = text.substr(mark + 1);
        while (!query.empty()) {
            const std::size_t end = query.find('&');
            const std::string_view item = query.substr(0, end);
            if (!item.empty()) {
                const std::size_t equals = item.find('=');
                texts.push_back(Decoded(item.substr(0, equals)));
                texts.push_back(equals == std::string_view::npos
                                    ? std::string()
                                    : Decoded(item.substr(equals + 1)));
            }
            query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        }
    }
    std::vector<companion::QueryItem> items;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        items.push_back({texts[i], texts[i + 1]});
    return FileOf(companion::PageAt(path, items));
}

EMSCRIPTEN_KEEPALIVE const char* quenzal_start_page()
{
    return FileOf(ActionCode::None);
}

EMSCRIPTEN_KEEPALIVE const char* quenzal_title()
{
    constantText = app::Title;
    return constantText.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quenzal_about_text()
{
    constantText = app::AboutText();
    return constantText.c_str();
}

} // extern "C"
