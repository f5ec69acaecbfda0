// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "HostileInputTest.h"

#include "CompanionPane.h"
#include "HeapInUse.h"
#include "MessageBoxReader.h"
#include "Questionnaire.h"
#include "QuestionnaireDriver.h"
#include "Unit1.h"
#include "conversion/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

QString ErrorBox(const QString& fieldText)
{
    return u"'"_s + fieldText + u"' is not a valid integer value."_s;
}

QString ResultBox(int worth)
{
    return u"经计算，你的男朋友价值：%1元。"_s.arg(worth);
}

// The answers every hostile paste is made into: a typed weight (no change), the cooking answer
// (+300) and an answer that counts nothing; 1300 while the other fields keep their start texts.
constexpr int WorthOfTheOtherAnswers = 1300;

// The bytes allocated and not yet freed: the allocator's own count, exact to the byte where
// resident pages would hide a small leak among the allocator's free pages.
// The answers of the questionnaire as the test has given them, kept beside the window to work
// out the expected report from the rules themselves.
class GivenAnswers final
{
public:
    GivenAnswers()
    {
        for (std::size_t field = 0; field < NumberFields.size(); ++field)
            m_texts.at(field) = NumberFields.at(field).InitialText();
    }

    const QString& Text(std::size_t field) const { return m_texts.at(field); }
    void SetText(std::size_t field, const QString& text) { m_texts.at(field) = text; }
    // 'Y' or 'N' for the option checked in the question, 0 while it is unanswered.
    void Choose(int question, char option) { m_options.at(std::size_t(question)) = option; }

    // The answers for the rules, given by the names of their controls through the answer table.
    valuation::Answers ForTheRules() const
    {
        valuation::Answers answers;
        for (std::size_t field = 0; field < NumberFields.size(); ++field) {
            valuation::SetFieldText(answers, NumberFields.at(field).Name().toStdString(),
                                    m_texts.at(field).toStdString());
        }
        for (const OptionQuestion& question : OptionQuestions) {
            const char option = m_options.at(std::size_t(question.number));
            if (option != 0)
                valuation::CheckOption(answers, "Rb" + std::to_string(question.number) + option);
        }
        return answers;
    }

private:
    std::array<QString, NumberFields.size()> m_texts;
    std::array<char, 27> m_options{};
};

// What the window must show for these answers: the report, or the conversion error's box.
QString ExpectedBox(const GivenAnswers& given)
{
    try {
        const valuation::ResultReport report =
            valuation::ComposeResultText(valuation::CalculateWorth(given.ForTheRules()));
        // The box breaks the line where the report has its carriage return.
        return QString::fromStdString(report.Text).replace(u'\r', u'\n');
    } catch (const conversion::EConvertError& error) {
        return QString::fromStdString(error.Message()) + u'.';
    }
}

// What a paste is made of, a character at a time: digits most often, so that many answers still
// convert, and every kind of character the conversion refuses or treats specially.
const QString PastedCharacters = u"012345678915 \t-+$xFa１汉\x01"_s + QChar(u'\0');

// A text for a failure message, its control characters written out.
QString Escaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            escaped += u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

HostileInputTest::HostileInputTest() = default;

HostileInputTest::~HostileInputTest() = default;

void HostileInputTest::init()
{
    m_form = std::make_unique<TForm1>();
    m_pages = std::make_unique<QSignalSpy>(FindControl<CompanionPane>(*m_form, u"WebBrowser1"_s),
                                           &CompanionPane::navigationRequested);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void HostileInputTest::cleanup()
{
    FinishBoxReading();
    m_pages.reset();
    m_form.reset();
}

void HostileInputTest::pastedMegabyteIsCutToTheLimitAtOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    for (const NumberField& field : NumberFields)
        QTest::newRow(qPrintable(field.Name())) << field.Name() << field.limit;
}

void HostileInputTest::pastedMegabyteIsCutToTheLimitAtOnce()
{
    QFETCH(QString, field);
    QFETCH(int, limit);

    const QString megabyte = u"\t9汉-$１"_s.repeated(1 << 20).left(1 << 20);
    auto* edit = FindControl<QLineEdit>(*m_form, field);

    // Over the field's own text, and after a typed digit: either way only what fits goes in.
    PasteInto(edit, megabyte);
    QCOMPARE(edit->text(), megabyte.left(limit));
    ClearField(edit);
    QTest::keyClick(edit, Qt::Key_1);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"1"_s + megabyte.left(limit - 1));

    SeenBox seen;
    PressCalculate(*m_form, seen);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, ErrorBox(u"1"_s + megabyte.left(limit - 1)));
    QCOMPARE(edit->text(), u"1"_s + megabyte.left(limit - 1));
}

void HostileInputTest::pastedTextIsConvertedOrReportedKeepingEveryAnswer_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept"); // the field's text: what was pasted, cut to its limit
    QTest::addColumn<QString>("box");

    const QString nul(QChar(u'\0'));
    const int unchanged = WorthOfTheOtherAnswers;

    // Control characters are blanks to the height, weight and question 6: those rules skip them.
    QTest::newRow("control characters, height")
        << u"Edit1"_s << u"\x01\x02\x1f\x03"_s << u"\x01\x02\x1f"_s << ResultBox(unchanged);
    QTest::newRow("control characters, short-sightedness")
        << u"Edit5"_s << u"\x01\x02\x1f\x03\x04"_s << u"\x01\x02\x1f\x03"_s
        << ErrorBox(u"\x01\x02\x1f\x03"_s);
    QTest::newRow("escapes, age") << u"Edit7"_s << u"\x1b\x1b"_s << u"\x1b\x1b"_s
                                  << ErrorBox(u"\x1b\x1b"_s);
    QTest::newRow("line break, times left")
        << u"Edit61"_s << u"\r\n"_s << u"\r\n"_s << ResultBox(unchanged);
    QTest::newRow("line break, illnesses")
        << u"Edit8"_s << u"\r\n"_s << u"\r\n"_s << ErrorBox(u"\r\n"_s);
    QTest::newRow("NUL alone, height") << u"Edit1"_s << nul << nul << ResultBox(unchanged);
    QTest::newRow("NUL between digits, times leaving")
        << u"Edit62"_s << u"1"_s + nul + u"25"_s << u"1"_s + nul + u"2"_s
        << ErrorBox(u"1"_s + nul + u"2"_s);
    QTest::newRow("DEL is no blank, height")
        << u"Edit1"_s << u"\x7f"_s << u"\x7f"_s << ErrorBox(u"\x7f"_s);

    // The conversion takes leading spaces only; a tab alone is still blank.
    QTest::newRow("leading tab, height")
        << u"Edit1"_s << u"\t180"_s << u"\t18"_s << ErrorBox(u"\t18"_s);
    QTest::newRow("leading tab, age") << u"Edit7"_s << u"\t5"_s << u"\t5"_s << ErrorBox(u"\t5"_s);
    QTest::newRow("tab alone, weight") << u"Edit4"_s << u"\t"_s << u"\t"_s << ResultBox(unchanged);
    QTest::newRow("tab alone, age") << u"Edit7"_s << u"\t"_s << u"\t"_s << ErrorBox(u"\t"_s);
    QTest::newRow("blanks, weight") << u"Edit4"_s << u"   "_s << u"   "_s << ResultBox(unchanged);
    QTest::newRow("blank, short-sightedness") << u"Edit5"_s << u" "_s << u" "_s << ErrorBox(u" "_s);

    QTest::newRow("full-width digits, height")
        << u"Edit1"_s << u"１２"_s << u"１２"_s << ErrorBox(u"１２"_s);
    QTest::newRow("full-width digits, times left")
        << u"Edit61"_s << u"１２"_s << u"１２"_s << ErrorBox(u"１２"_s);
    QTest::newRow("full-width digits, short-sightedness")
        << u"Edit5"_s << u"１２３４５"_s << u"１２３４"_s << ErrorBox(u"１２３４"_s);
    QTest::newRow("Chinese, height")
        << u"Edit1"_s << u"一百八十"_s << u"一百八"_s << ErrorBox(u"一百八"_s);
    QTest::newRow("Chinese, age") << u"Edit7"_s << u"三十岁"_s << u"三十"_s << ErrorBox(u"三十"_s);

    QTest::newRow("lone minus, height") << u"Edit1"_s << u"-"_s << u"-"_s << ErrorBox(u"-"_s);
    QTest::newRow("lone minus, short-sightedness")
        << u"Edit5"_s << u"-"_s << u"-"_s << ErrorBox(u"-"_s);
    QTest::newRow("lone minus, illnesses") << u"Edit8"_s << u"-"_s << u"-"_s << ErrorBox(u"-"_s);
    QTest::newRow("lone dollar, weight") << u"Edit4"_s << u"$"_s << u"$"_s << ErrorBox(u"$"_s);
    QTest::newRow("lone dollar, times leaving")
        << u"Edit62"_s << u"$"_s << u"$"_s << ErrorBox(u"$"_s);

    // Forms the conversion accepts, though no key types them.
    QTest::newRow("hexadecimal height $FF")
        << u"Edit1"_s << u"$FF"_s << u"$FF"_s << ResultBox(unchanged + (255 - 170) * 100);
    QTest::newRow("hexadecimal short-sightedness x1F4 (500)")
        << u"Edit5"_s << u"x1F4"_s << u"x1F4"_s << ResultBox(unchanged - 200);
    QTest::newRow("leading space, age 5")
        << u"Edit7"_s << u" 5"_s << u" 5"_s << ResultBox(unchanged);
    QTest::newRow("negative times leaving")
        << u"Edit62"_s << u"-5"_s << u"-5"_s << ResultBox(unchanged - 500);
    QTest::newRow("plus sign, illnesses")
        << u"Edit8"_s << u"+1"_s << u"+1"_s << ResultBox(unchanged - 100);
}

void HostileInputTest::pastedTextIsConvertedOrReportedKeepingEveryAnswer()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, box);

    QTest::keyClicks(FindControl<QLineEdit>(*m_form, u"Edit4"_s), u"65"_s);
    ChooseOption(*m_form, u"Rb12Y"_s);
    ChooseOption(*m_form, u"Rb2N"_s);
    auto* edit = FindControl<QLineEdit>(*m_form, field);
    PasteInto(edit, pasted);
    QCOMPARE(edit->text(), kept);
    const QStringList answers = Answers(*m_form);
    m_pages->clear();

    SeenBox seen;
    PressCalculate(*m_form, seen);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, box);
    const bool failed = box.startsWith(u'\'');
    QCOMPARE(seen.icon, failed ? QMessageBox::Critical : QMessageBox::Information);
    QCOMPARE(seen.title, u"Quenzal"_s);
    QCOMPARE(Answers(*m_form), answers);
    if (failed)
        QCOMPARE(m_pages->size(), 0);
}

void HostileInputTest::manyCalculationsMatchTheRulesAndKeepMemoryFlat()
{
    constexpr int Presses = 500;
    // The first presses fill the caches that stay: fonts, the box's layout, the clipboard. They
    // have settled after about 150 (then 0.2 to 0.3 KiB a press, under either allocator).
    constexpr int WarmUp = 150;
    // Half a KiB a press over the 350 measured: a leak of a box, a text or a kilobyte a press
    // shows.
    constexpr std::size_t AllowedGrowth = std::size_t(Presses - WarmUp) * 512;

    std::minstd_rand random(20261214); // the same answers every run
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    GivenAnswers given;
    std::size_t memoryAfterWarmUp = 0;
    int errorBoxes = 0;
    int negativeReports = 0;

    for (int press = 0; press < Presses; ++press) {
        if (press == WarmUp)
            memoryAfterWarmUp = HeapInUse();

        // One field typed or pasted, one option clicked, then Calculate.
        const std::size_t field = below(NumberFields.size());
        auto* edit = FindControl<QLineEdit>(*m_form, NumberFields.at(field).Name());
        const auto limit = qsizetype(NumberFields.at(field).limit);
        QString text;
        if (below(8) != 0) {
            // Typed: one digit more than fits at times, or none at all.
            const std::size_t digits = below(std::size_t(limit) + 2);
            for (std::size_t digit = 0; digit < digits; ++digit)
                text += QChar(char16_t(u'0' + below(10)));
            ClearField(edit);
            QTest::keyClicks(edit, text);
        } else {
            const std::size_t characters = below(std::size_t(limit) + 2) + 1;
            for (std::size_t character = 0; character < characters; ++character)
                text += PastedCharacters.at(qsizetype(below(std::size_t(PastedCharacters.size()))));
            PasteInto(edit, text);
        }
        given.SetText(field, text.left(limit));
        QVERIFY2(edit->text() == given.Text(field),
                 qPrintable(u"press %1: %2 holds '%3'"_s.arg(press).arg(edit->objectName(),
                                                                        Escaped(edit->text()))));

        const int question = OptionQuestions.at(below(OptionQuestions.size())).number;
        const char option = below(2) == 0 ? 'Y' : 'N';
        ChooseOption(*m_form, u"Rb%1%2"_s.arg(question).arg(QChar::fromLatin1(option)));
        given.Choose(question, option);

        const QString expected = ExpectedBox(given);
        errorBoxes += expected.startsWith(u'\'') ? 1 : 0;
        negativeReports += expected.contains(u'\n') ? 1 : 0;
        SeenBox seen;
        PressCalculate(*m_form, seen);
        QVERIFY2(seen.seen, qPrintable(u"press %1: no box"_s.arg(press)));
        QVERIFY2(seen.text == expected,
                 qPrintable(u"press %1: '%2', expected '%3'"_s.arg(press).arg(Escaped(seen.text),
                                                                              Escaped(expected))));
        // What the test itself keeps goes: the pages it has heard of, the box readers gone.
        m_pages->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const std::size_t memoryAtEnd = HeapInUse();
    const std::size_t growth =
        memoryAtEnd > memoryAfterWarmUp ? memoryAtEnd - memoryAfterWarmUp : 0;
    qInfo(
        "%d error boxes, %d negative reports; memory after %d presses: %zu KiB, after %d: %zu KiB",
        errorBoxes, negativeReports, WarmUp, memoryAfterWarmUp >> 10, Presses, memoryAtEnd >> 10);
    // The answers are meant to lead to every kind of box.
    QVERIFY(errorBoxes > Presses / 10 && negativeReports > Presses / 10);
    QVERIFY(Presses - errorBoxes - negativeReports > Presses / 10);
    QVERIFY2(growth < AllowedGrowth, qPrintable(u"grew by %1 KiB"_s.arg(growth >> 10)));
}
