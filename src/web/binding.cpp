// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The core as the web page reaches it: plain C functions over UTF-8 strings, compiled to
// WebAssembly with the core. The page only gathers the answers and shows what comes back; every
// result, text and page is decided here, by the same code as the window's.

#include "app/texts.h"
#include "companion/companion_page.h"
#include "conversion/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <array>
#include <cstddef>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>
#include <string_view>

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
    } catch (const conversion::EConvertError& error) {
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
    return FileOf(companion::PageAtAddress(address));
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
