// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The core as the web page reaches it: plain C functions over UTF-8 strings, compiled to
// WebAssembly with the core. The page only gathers the answers and shows what comes back; every
// result, text and page is decided here, by the same code as the window's.

#include "app/texts.h"
#include "companion/companion_page.h"
#include "conversion/conversion.h"
#include "valuation/answers.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <cstddef>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>

namespace {

using companion::ActionCode;

valuation::Answers answers;
// The text of the last box, and the page the last calculation sends the pane to.
std::string boxText;
std::optional<ActionCode> pageAfterCalculation;
std::string constantText;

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
    return valuation::SetFieldText(answers, name, std::string(text, length)) ? 1 : 0;
}

// An option button that is checked. The rules read only some of them; the others change
// nothing, as in the window.
EMSCRIPTEN_KEEPALIVE void quenzal_check_option(const char* name)
{
    valuation::CheckOption(answers, name);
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
