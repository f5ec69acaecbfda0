// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// A long, careless session with the real window: random keys, key chords, text through the input
// method, pastes of random Unicode, clicks on the options, Calculate and its boxes closed every
// way, the About box, the menus, resizing, theme changes and the companion page's links. Every
// action comes from one seed, printed first, so that a failure can be replayed. Built with the
// sanitizers, any fault of memory or undefined behaviour ends the run at once.
//
// It fails on a crash or a sanitizer report, a box that does not close, a box whose text is not
// what the rules give for the answers shown, and a box or menu still open at the end.
//
// usage: QUENZAL_SOAK_MINUTES=M QUENZAL_SOAK_SEED=N quenzal_soak   (2 minutes and a fresh seed
//        unless set)

#include "CompanionPane.h"
#include "QuenzalApplication.h"
#include "Readability.h"
#include "Unit1.h"
#include "conversion/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace readability;

namespace {

// Characters a paste is made of, by kind: what the conversion takes, what it refuses, and what
// text handling gets wrong (control characters, right-to-left text and its marks, combining
// marks, characters outside the Basic Multilingual Plane, a lone surrogate).
const std::vector<QString> PastedKinds{
    u"0123456789"_s,
    u" +-$xX0aAfF"_s,
    u"\x01\x02\t\n\r\x1b\x1f\x7f"_s + QChar(u'\0'),
    u"汉字一百八十岁１２３"_s,
    u"\u05D0\u05D1\u05D2\u0627\u0644\u0639\u0631\u0628\u200F\u202E\u202C\u0661\u0662"_s,
    u"e\u0301\u0308\u200D\uFE0F\u00A0\u3000"_s,
    QString::fromUcs4(U"\U0001F600\U0001F469\U0001F3FD\U0001F1E8\U0001F1F3\U00020000"),
    QString(QChar(0xD800)) + QChar(0xDFFF),
};

// A control of the window by its name in the answer table.
template <typename Control>
Control* Named(const TForm1& form, std::string_view name)
{
    return form.findChild<Control*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

enum class Action
{
    Answer,
    Keys,
    Chord,
    InputMethod,
    Paste,
    Option,
    Calculate,
    Menu,
    Resize,
    Theme,
    Link,
};

const char* ActionName(Action action)
{
    switch (action) {
    case Action::Answer:
        return "a field cleared and digits typed";
    case Action::Keys:
        return "keys typed";
    case Action::Chord:
        return "key chords (Ctrl+C/V/Z/A/X)";
    case Action::InputMethod:
        return "Chinese through the input method";
    case Action::Paste:
        return "pastes of random Unicode";
    case Action::Option:
        return "options clicked";
    case Action::Calculate:
        return "Calculate (mouse, Enter, Space)";
    case Action::Menu:
        return "menu keys (Alt+Y, Alt+Z)";
    case Action::Resize:
        return "window resized";
    case Action::Theme:
        return "theme changed";
    case Action::Link:
        return "page links followed with Tab, Enter";
    }
    return "?";
}

// How often each action is taken, in parts of the whole.
const std::vector<std::pair<Action, int>> ActionWeights{
    {Action::Answer, 25}, {Action::Keys, 20},   {Action::Chord, 8},      {Action::InputMethod, 5},
    {Action::Paste, 8},   {Action::Option, 20}, {Action::Calculate, 12}, {Action::Menu, 4},
    {Action::Resize, 3},  {Action::Theme, 2},   {Action::Link, 4},
};

class Soak final : public QObject
{
public:
    Soak(TForm1& form, std::uint64_t seed, qint64 milliseconds)
        : m_form(form), m_random(seed), m_milliseconds(milliseconds)
    {
        for (const valuation::NumberField& field : valuation::kNumberFields)
            m_fields.push_back(Named<QLineEdit>(form, field.Name));
        m_options = form.findChildren<QRadioButton*>();
        std::sort(m_options.begin(), m_options.end(),
                  [](const QRadioButton* a, const QRadioButton* b) {
                      return a->objectName() < b->objectName();
                  });
        m_view = form.WebBrowser1->findChild<QTextBrowser*>();
        connect(form.WebBrowser1, &CompanionPane::navigationRequested, this,
                [this] { ++m_results["pages requested by the window"]; });
    }

    void Start()
    {
        m_clock.start();
        QTimer::singleShot(0, this, &Soak::Tick);
    }

    bool Failed() const { return !m_failures.isEmpty(); }

    void Report() const
    {
        std::printf("soak: %" PRId64 " actions in %.1f s\n", m_actions,
                    double(m_clock.elapsed()) / 1000.0);
        std::printf("soak: actions by kind:\n");
        for (const auto& [action, weight] : ActionWeights)
            std::printf("  %-40s %8d\n", ActionName(action), m_taken.value(int(action)));
        std::printf("soak: results by kind:\n");
        for (auto result = m_results.cbegin(); result != m_results.cend(); ++result)
            std::printf("  %-40s %8d\n", result.key().toUtf8().constData(), result.value());
        for (const QString& failure : m_failures)
            std::printf("soak: FAILED: %s\n", failure.toUtf8().constData());
        std::fflush(stdout);
    }

private:
    // One step. The next is scheduled first: an action that opens a box waits in the box's own
    // event loop, and the next step, run there, is the one that closes it.
    void Tick()
    {
        QTimer::singleShot(1, this, &Soak::Tick);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            CloseMenu(popup);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            CloseBox(modal);
            return;
        }
        if (m_finished)
            return;
        if (m_clock.elapsed() >= m_milliseconds) {
            Finish();
            return;
        }
        Act();
    }

    void Act()
    {
        int total = 0;
        for (const auto& [action, weight] : ActionWeights)
            total += weight;
        int pick = int(Below(std::size_t(total)));
        Action action = Action::Keys;
        for (const auto& [candidate, weight] : ActionWeights) {
            if (pick < weight) {
                action = candidate;
                break;
            }
            pick -= weight;
        }
        ++m_actions;
        ++m_taken[int(action)];
        switch (action) {
        case Action::Answer:
            TypeAnswer();
            break;
        case Action::Keys:
            TypeKeys();
            break;
        case Action::Chord:
            PressChord();
            break;
        case Action::InputMethod:
            EnterChinese();
            break;
        case Action::Paste:
            Paste();
            break;
        case Action::Option:
            ClickOption();
            break;
        case Action::Calculate:
            Calculate();
            break;
        case Action::Menu:
            OpenMenu();
            break;
        case Action::Resize:
            Resize();
            break;
        case Action::Theme:
            ChangeTheme();
            break;
        case Action::Link:
            FollowLink();
            break;
        }
    }

    std::size_t Below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    // Where the keyboard is, as a user's keys would reach it.
    QWidget* KeyTarget() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : &m_form;
    }

    // Sometimes into a field first, clicked as a user clicks it.
    void MaybeClickField()
    {
        if (Below(2) != 0)
            return;
        QLineEdit* field = m_fields.at(Below(m_fields.size()));
        m_form.ScrollBox1->ensureWidgetVisible(field);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(Below(std::size_t(field->width()))), field->height() / 2));
    }

    void TypeAnswer()
    {
        QLineEdit* field = m_fields.at(Below(m_fields.size()));
        m_form.ScrollBox1->ensureWidgetVisible(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        const std::size_t digits = Below(4);
        for (std::size_t digit = 0; digit < digits; ++digit)
            QTest::keyClick(field, Qt::Key(Qt::Key_0 + int(Below(10))));
    }

    void TypeKeys()
    {
        static const Qt::Key keys[] = {
            Qt::Key_0,         Qt::Key_1,      Qt::Key_2,     Qt::Key_3,       Qt::Key_5,
            Qt::Key_7,         Qt::Key_9,      Qt::Key_A,     Qt::Key_X,       Qt::Key_Minus,
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,
            Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,    Qt::Key_End,
            Qt::Key_Return,    Qt::Key_Enter,  Qt::Key_Space,
        };
        MaybeClickField();
        const std::size_t count = 1 + Below(6);
        for (std::size_t index = 0; index < count; ++index) {
            const Qt::Key key = keys[Below(std::size(keys))];
            QTest::keyClick(KeyTarget(), key);
            // Enter or Space on Calculate opens a box: the next step closes it.
            if (QApplication::activeModalWidget() != nullptr)
                return;
        }
    }

    void PressChord()
    {
        static const Qt::Key keys[] = {Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_A, Qt::Key_X};
        MaybeClickField();
        QTest::keyClick(KeyTarget(), keys[Below(std::size(keys))], Qt::ControlModifier);
    }

    void EnterChinese()
    {
        static const QString words[] = {u"一百八"_s, u"汉"_s, u"七十公斤"_s, u"３"_s, u"25岁"_s};
        MaybeClickField();
        QWidget* target = KeyTarget();
        // What an input method does: a composition shown, then committed.
        QInputMethodEvent composing(u"yibaiba"_s, {});
        QCoreApplication::sendEvent(target, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(words[Below(std::size(words))]);
        QCoreApplication::sendEvent(target, &committed);
    }

    QString RandomText()
    {
        // Short most of the time, at times far longer than any field takes.
        const std::size_t length = Below(10) == 0 ? 1 + Below(100'000) : 1 + Below(8);
        QString text;
        text.reserve(qsizetype(length));
        while (std::size_t(text.size()) < length) {
            // Digits half the time, so that many a paste still converts.
            const QString& kind = PastedKinds.at(Below(2) == 0 ? 0 : Below(PastedKinds.size()));
            const auto at = qsizetype(Below(std::size_t(kind.size())));
            // A character outside the BMP stays whole, but for the lone surrogate pair kind.
            if (kind.at(at).isHighSurrogate() && at + 1 < kind.size() &&
                kind.at(at + 1).isLowSurrogate() && &kind != &PastedKinds.back())
                text += kind.mid(at, 2);
            else if (kind.at(at).isLowSurrogate() && &kind != &PastedKinds.back())
                continue;
            else
                text += kind.at(at);
        }
        return text;
    }

    void Paste()
    {
        QLineEdit* field = m_fields.at(Below(m_fields.size()));
        m_form.ScrollBox1->ensureWidgetVisible(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(RandomText());
        if (Below(2) == 0)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    void ClickOption()
    {
        QRadioButton* option = m_options.at(qsizetype(Below(std::size_t(m_options.size()))));
        m_form.ScrollBox1->ensureWidgetVisible(option);
        // On the round indicator, or anywhere on the option.
        const QPoint where = Below(2) == 0 ? QPoint(option->height() / 2, option->height() / 2)
                                           : QPoint(int(Below(std::size_t(option->width()))),
                                                    int(Below(std::size_t(option->height()))));
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, where);
    }

    void Calculate()
    {
        QAbstractButton* button = m_form.Button1;
        m_form.ScrollBox1->ensureWidgetVisible(button);
        switch (Below(3)) {
        case 0:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case 1:
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            break;
        default:
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
            break;
        }
    }

    void OpenMenu()
    {
        // 文件 (Y) holds only 退出, 帮助 (Z) only 关于.
        const bool help = Below(2) == 0;
        QTest::keyClick(&m_form, help ? Qt::Key_Z : Qt::Key_Y, Qt::AltModifier);
    }

    void CloseMenu(QWidget* popup)
    {
        auto* menu = qobject_cast<QMenu*>(popup);
        const bool help = menu != nullptr && menu->actions().contains(m_form.N4);
        if (help && Below(2) == 0) {
            ++m_results["About chosen with Z in 帮助"];
            QTest::keyClick(popup, Qt::Key_Z);
        } else {
            ++m_results["menus closed with Escape"];
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        if (QApplication::activePopupWidget() == popup && popup->isVisible())
            Fail(u"a menu stayed open"_s);
    }

    void Resize() { m_form.resize(300 + int(Below(1200)), 200 + int(Below(900))); }

    void ChangeTheme()
    {
        static const QPalette themes[] = {LightPalette(), DarkPalette(), HighContrastBlackPalette(),
                                          HighContrastWhitePalette()};
        QApplication::setPalette(themes[Below(std::size(themes))]);
    }

    void FollowLink()
    {
        if (m_view == nullptr)
            return;
        const QString before = m_form.WebBrowser1->pageTitle();
        m_view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view, Qt::Key_Tab);
        QTest::keyClick(m_view, Qt::Key_Return);
        if (m_form.WebBrowser1->pageTitle() != before)
            ++m_results["pages changed by a link"];
    }

    // The box is read, checked against the rules for the answers shown, and closed one of the
    // ways a user closes it.
    void CloseBox(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            Fail(u"an unexpected modal window: %1"_s.arg(
                QString::fromLatin1(modal->metaObject()->className())));
            modal->close();
            return;
        }
        // The keys go where the window system puts the keyboard: to the box once it has been
        // activated, on the OK button.
        if (!box->isActiveWindow()) {
            if (m_waitingBox != box) {
                m_waitingBox = box;
                m_waitingSince = m_clock.elapsed();
            }
            if (m_clock.elapsed() - m_waitingSince < 10'000)
                return;
            Fail(u"a box was never activated"_s);
        }
        const QString text = box->text();
        const QString expected = ExpectedCalculationBox();
        if (text == u"Quenzal 版本：1.0"_s) {
            ++m_results["About boxes"];
        } else if (text != expected) {
            Fail(u"a box read '%1' where the answers give '%2'"_s.arg(Escaped(text),
                                                                      Escaped(expected)));
        } else if (box->icon() == QMessageBox::Critical) {
            ++m_results["error boxes (not a valid integer)"];
        } else if (text.contains(u'\n')) {
            ++m_results["reports of a negative worth, with the advice"];
        } else {
            ++m_results["reports of a worth of 0 or more"];
        }

        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QWidget* keys = box->focusWidget() != nullptr ? box->focusWidget() : box;
        static const char* const ways[] = {"a click on OK", "Enter", "Space", "Escape"};
        const std::size_t way = Below(std::size(ways));
        const QString how = QString::fromLatin1(ways[way]);
        ++m_results[u"boxes closed with "_s + how];
        switch (way) {
        case 0:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(keys, Qt::Key_Space);
            break;
        default:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        }
        if (box->isVisible()) {
            Fail(u"a box stayed open after %1 (the keyboard on %2 %3): '%4'"_s.arg(
                how, QString::fromLatin1(keys->metaObject()->className()), keys->objectName(),
                Escaped(text)));
            box->done(QMessageBox::Ok);
        }
    }

    // The box Calculate must show for the answers on screen: the report, or the conversion
    // error.
    QString ExpectedCalculationBox() const
    {
        valuation::Answers answers;
        for (const valuation::NumberField& field : valuation::kNumberFields)
            answers.*field.Text = Named<QLineEdit>(m_form, field.Name)->text().toStdString();
        for (const valuation::OptionButton& option : valuation::kOptionButtons) {
            if (option.Checked != nullptr)
                answers.*option.Checked = Named<QRadioButton>(m_form, option.Name)->isChecked();
        }
        try {
            const valuation::ResultReport report =
                valuation::ComposeResultText(valuation::CalculateWorth(answers));
            return QString::fromStdString(report.Text).replace(u'\r', u'\n');
        } catch (const conversion::EConvertError& error) {
            return QuenzalApplication::ErrorBoxText(QString::fromStdString(error.Message()));
        }
    }

    static QString Escaped(const QString& text)
    {
        QString escaped;
        for (const QChar c : text.left(200)) {
            if (c.unicode() < 0x20)
                escaped += u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                escaped += c;
        }
        return text.size() > 200 ? escaped + u"…"_s : escaped;
    }

    void Fail(const QString& failure)
    {
        std::printf("soak: FAILED after %" PRId64 " actions: %s\n", m_actions,
                    failure.toUtf8().constData());
        std::fflush(stdout);
        m_failures << failure;
    }

    void Finish()
    {
        m_finished = true;
        QApplication::setPalette(LightPalette());
        QCoreApplication::processEvents();
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget())
            Fail(u"a box or menu was left open at the end"_s);
        if (!m_form.isVisible())
            Fail(u"the window closed"_s);
        QCoreApplication::exit(Failed() ? 1 : 0);
    }

    TForm1& m_form;
    std::mt19937_64 m_random;
    qint64 m_milliseconds;
    QElapsedTimer m_clock;
    std::vector<QLineEdit*> m_fields;
    QList<QRadioButton*> m_options;
    QTextBrowser* m_view = nullptr;
    QPointer<QWidget> m_waitingBox;
    qint64 m_waitingSince = 0;
    bool m_finished = false;
    std::int64_t m_actions = 0;
    QMap<int, int> m_taken;
    QMap<QString, int> m_results;
    QStringList m_failures;
};

} // namespace

int main(int argc, char* argv[])
{
    // Two minutes from a fresh seed, unless the environment (make soak) says otherwise.
    const double minutes = qEnvironmentVariableIsEmpty("QUENZAL_SOAK_MINUTES")
                               ? 2.0
                               : qEnvironmentVariable("QUENZAL_SOAK_MINUTES").toDouble();
    std::uint64_t seed = (std::uint64_t(std::random_device()()) << 32) ^ std::random_device()();
    if (!qEnvironmentVariableIsEmpty("QUENZAL_SOAK_SEED"))
        seed = qEnvironmentVariable("QUENZAL_SOAK_SEED").toULongLong();
    std::printf("soak: seed %" PRIu64 ", %g minutes (replay: make soak SEED=%" PRIu64
                " MINUTES=%g)\n",
                seed, minutes, seed, minutes);
    std::fflush(stdout);

    QuenzalApplication application(argc, argv);
    int status = 0;
    {
        TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) {
            std::printf("soak: FAILED: the window was never shown\n");
            return 1;
        }
        Soak soak(form, seed, qint64(minutes * 60'000));
        soak.Start();
        status = QApplication::exec();
        soak.Report();
        if (status == 0 && soak.Failed())
            status = 1;
    }
    std::printf("soak: %s\n", status == 0 ? "passed" : "FAILED");
    return status;
}
