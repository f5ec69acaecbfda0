// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_QUESTIONNAIRE_H
#define QUENZAL_TESTS_GUI_QUESTIONNAIRE_H

// The questionnaire as the tests know it, written down once: its seven number fields and the
// twenty questions answered by a pair of options.

#include <QString>

#include <array>

struct NumberField
{
    const char16_t* name;
    const char* meaning; // a row name for data-driven tests
    int limit;           // the most characters the field takes
    const char16_t* initialText;

    QString Name() const { return QString::fromUtf16(name); }
    QString InitialText() const { return QString::fromUtf16(initialText); }
};

// In the order of the questions.
inline constexpr std::array<NumberField, 7> NumberFields{{
    {u"Edit1", "height", 3, u""},
    {u"Edit4", "weight", 3, u""},
    {u"Edit5", "short-sightedness", 4, u"0"},
    {u"Edit61", "times left by a partner", 2, u"0"},
    {u"Edit62", "times he left a partner", 3, u"0"},
    {u"Edit7", "age", 2, u""},
    {u"Edit8", "illnesses", 2, u"0"},
}};

// The page each option sends the companion pane to: an action code, or NoPage when choosing it
// leaves the pane where it is.
inline constexpr char16_t NoPage = u' ';

struct OptionQuestion
{
    int number;
    char16_t firstPage;
    char16_t secondPage;

    QString First() const { return QStringLiteral("Rb%1Y").arg(number); }
    QString Second() const { return QStringLiteral("Rb%1N").arg(number); }
};

inline constexpr std::array<OptionQuestion, 20> OptionQuestions{{
    {2, NoPage, NoPage}, {3, u'Y', NoPage},  {9, u'Y', u'Y'},    {10, u'Y', u'X'},
    {11, u'X', u'X'},    {12, u'Y', u'Y'},   {13, u'X', NoPage}, {14, u'X', NoPage},
    {15, u'Y', u'Y'},    {16, u'X', NoPage}, {17, u'Y', u'Y'},   {18, u'X', NoPage},
    {19, u'X', NoPage},  {20, u'Y', u'Y'},   {21, u'X', NoPage}, {22, u'X', NoPage},
    {23, u'X', NoPage},  {24, u'X', NoPage}, {25, u'X', NoPage}, {26, u'X', NoPage},
}};

#endif // QUENZAL_TESTS_GUI_QUESTIONNAIRE_H
