// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_VALUATION_ANSWERS_H
#define QUENZAL_VALUATION_ANSWERS_H

// The questionnaire's answers as the worth rules read them, and the one table that ties each
// control of the form, by its name, to its place among them. Everything that gathers answers
// (the window, the web page's binding, the tests) goes through this table.

#include <array>
#include <string>
#include <string_view>

namespace valuation {

// The answers the rules read, named after the window's controls. The texts are the fields' raw
// texts (not trimmed); the defaults are the window's initial state.
struct Answers
{
    std::string Edit1;        // height in centimetres
    std::string Edit4;        // weight in kilograms
    std::string Edit5 = "0";  // degree of short-sightedness
    std::string Edit61 = "0"; // times he was left by a partner
    std::string Edit62 = "0"; // times he left a partner
    std::string Edit7;        // age in years
    std::string Edit8 = "0";  // number of illnesses

    bool Rb2Y = false;
    bool Rb3Y = false;
    bool Rb9N = false;
    bool Rb10Y = false;
    bool Rb10N = false;
    bool Rb11Y = false;
    bool Rb12Y = false;
    bool Rb13Y = false;
    bool Rb14Y = false;
    bool Rb15Y = false;
    bool Rb16Y = false;
    bool Rb17Y = false;
    bool Rb18Y = false;
    bool Rb19Y = false;
    bool Rb20N = false;
    bool Rb21Y = false;
    bool Rb22Y = false;
    bool Rb23Y = false;
    bool Rb24Y = false;
    bool Rb25Y = false;
    bool Rb26Y = false;
};

// A number field: its control's name and the answer its raw text gives.
struct NumberField
{
    std::string_view Name;
    std::string Answers::*Text;
};

// An option button: its control's name and the answer its checked state gives, or null for a
// button that no rule reads.
struct OptionButton
{
    std::string_view Name;
    bool Answers::*Checked;
};

// The form's number fields and option buttons, each once, in the form's order: the order of the
// questions, each question's first option before its second.
inline constexpr std::array<NumberField, 7> kNumberFields{{
    {"Edit1", &Answers::Edit1},
    {"Edit4", &Answers::Edit4},
    {"Edit5", &Answers::Edit5},
    {"Edit61", &Answers::Edit61},
    {"Edit62", &Answers::Edit62},
    {"Edit7", &Answers::Edit7},
    {"Edit8", &Answers::Edit8},
}};

inline constexpr std::array<OptionButton, 40> kOptionButtons{{
    {"Rb2Y", &Answers::Rb2Y},   {"Rb2N", nullptr},          // dances
    {"Rb3Y", &Answers::Rb3Y},   {"Rb3N", nullptr},          // sings
    {"Rb9Y", nullptr},          {"Rb9N", &Answers::Rb9N},   // plays mahjong
    {"Rb10Y", &Answers::Rb10Y}, {"Rb10N", &Answers::Rb10N}, // drinks
    {"Rb11Y", &Answers::Rb11Y}, {"Rb11N", nullptr},         // smokes
    {"Rb12Y", &Answers::Rb12Y}, {"Rb12N", nullptr},         // cooks
    {"Rb13Y", &Answers::Rb13Y}, {"Rb13N", nullptr},         // humorous
    {"Rb14Y", &Answers::Rb14Y}, {"Rb14N", nullptr},         // goes shopping with you
    {"Rb15Y", &Answers::Rb15Y}, {"Rb15N", nullptr},         // says he misses you
    {"Rb16Y", &Answers::Rb16Y}, {"Rb16N", nullptr},         // takes you to class reunions
    {"Rb17Y", &Answers::Rb17Y}, {"Rb17N", nullptr},         // stops you smoking and drinking
    {"Rb18Y", &Answers::Rb18Y}, {"Rb18N", nullptr},         // leaves your private life alone
    {"Rb19Y", &Answers::Rb19Y}, {"Rb19N", nullptr},         // dresses as you like
    {"Rb20Y", nullptr},         {"Rb20N", &Answers::Rb20N}, // does the laundry
    {"Rb21Y", &Answers::Rb21Y}, {"Rb21N", nullptr},         // you quarrel every day
    {"Rb22Y", &Answers::Rb22Y}, {"Rb22N", nullptr},         // comes to you first after a quarrel
    {"Rb23Y", &Answers::Rb23Y}, {"Rb23N", nullptr},         // buys you whatever you want
    {"Rb24Y", &Answers::Rb24Y}, {"Rb24N", nullptr},         // gives you things he made
    {"Rb25Y", &Answers::Rb25Y}, {"Rb25N", nullptr},         // says you are ugly
    {"Rb26Y", &Answers::Rb26Y}, {"Rb26N", nullptr},         // mature and steady
}};

// Gives the named number field its raw text. False, and nothing changed, when no number field
// has that name.
bool SetFieldText(Answers& answers, std::string_view name, std::string text);

// Marks the named option button checked; one that no rule reads changes nothing. False when no
// option button has that name.
bool CheckOption(Answers& answers, std::string_view name);

} // namespace valuation

#endif // QUENZAL_VALUATION_ANSWERS_H
