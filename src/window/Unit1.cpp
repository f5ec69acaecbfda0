// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "AccessibleRoles.h"
#include "DigitsOnlyFilter.h"
#include "OptionPairNavigation.h"
#include "QuenzalApplication.h"
#include "app/texts.h"
#include "companion/companion_page.h"
#include "valuation/answers.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <string>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

std::int32_t Worth = 0;

namespace {

// The client area at the design size: the questionnaire 465 wide, the pane the rest.
constexpr int DesignClientWidth = 796;
constexpr int DesignClientHeight = 582;
// The outer size the window is centred with when it is first shown.
constexpr int DesignOuterWidth = 804;
constexpr int DesignOuterHeight = 628;

// A control of the questionnaire by its name in the answer table.
template <typename Control>
Control* Named(const QWidget* questionnaire, std::string_view name)
{
    return questionnaire->findChild<Control*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QString PageAddress(companion::ActionCode code)
{
    return QString::fromStdString(companion::CompanionPageAddress(code));
}

// The report breaks its line with a lone carriage return, which a Qt label does not show as a
// line break.
QString WithLineBreaks(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

// The questionnaire's font: CJK glyphs 12 pixels wide, as the layout was drawn for. Windows has
// its own Simplified Chinese fonts, Microsoft YaHei and, on older systems, SimSun; Qt falls back
// from there.
QFont TForm1::QuestionnaireFont()
{
#ifdef Q_OS_WIN
    QFont font;
    font.setFamilies({u"Microsoft YaHei"_s, u"SimSun"_s});
#else
    QFont font(u"WenQuanYi Micro Hei"_s);
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setFont(QuestionnaireFont());
    setupUi(this);
    UseThemeTextColours();
    FitControlsToText();
    resize(DesignClientWidth, DesignClientHeight + MainMenu1->sizeHint().height());
    PlaceOnScreen();

    // Each question's options are a keyboard group of their own, and one group for assistive
    // technology, named by the question.
    m_optionKeys = std::make_unique<OptionPairNavigation>();
    const QRegularExpression panelName(u"^Panel\\d+$"_s);
    for (QWidget* panel :
         Questionnaire->findChildren<QWidget*>(panelName, Qt::FindDirectChildrenOnly)) {
        const QList<QRadioButton*> options = panel->findChildren<QRadioButton*>();
        if (options.size() == 2)
            m_optionKeys->AddPair(options.at(0), options.at(1));
        AccessibleRoles::ExposeAsGroup(panel);
    }
    // The questionnaire opens scrolled to its very bottom and stays there, whatever its first
    // layouts make of the scroll range, until the window is shown.
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int /*minimum*/, int maximum) {
        if (!m_shown)
            bar->setValue(maximum);
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { ScrollIntoView(now); });

    BindHandlers();
    RunHandler(&TForm1::FormCreate);
}

TForm1::~TForm1()
{
    // Closing the window while it goes moves the focus; nothing may reach this form then.
    disconnect(qApp, nullptr, this, nullptr);
    ScrollBox1->verticalScrollBar()->disconnect(this);
}

void TForm1::FormCreate()
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    m_digitsOnly = std::make_unique<DigitsOnlyFilter>();
    for (const valuation::NumberField& field : valuation::kNumberFields)
        Named<QLineEdit>(Questionnaire, field.Name)->installEventFilter(m_digitsOnly.get());
    WebBrowser1->Navigate(PageAddress(companion::ActionCode::None));
}

void TForm1::Button1Click()
{
    CalculateWorth();
    const valuation::ResultReport report = valuation::ComposeResultText(Worth);
    if (report.NegativePageDue)
        WebBrowser1->Navigate(PageAddress(companion::ActionCode::L));
    ShowInformation(WithLineBreaks(QString::fromStdString(report.Text)));
}

void TForm1::Rb2NClick()
{
    WebBrowser1->Navigate(PageAddress(companion::ActionCode::Y));
}

void TForm1::N2Click()
{
    close();
}

void TForm1::N4Click()
{
    ShowInformation(QString::fromStdString(app::AboutText()));
}

void TForm1::Rb10NClick()
{
    WebBrowser1->Navigate(PageAddress(companion::ActionCode::X));
}

void TForm1::CalculateWorth()
{
    valuation::Answers answers;
    for (const valuation::NumberField& field : valuation::kNumberFields)
        answers.*field.Text = Named<QLineEdit>(Questionnaire, field.Name)->text().toStdString();
    for (const valuation::OptionButton& option : valuation::kOptionButtons) {
        if (option.Checked != nullptr)
            answers.*option.Checked = Named<QRadioButton>(Questionnaire, option.Name)->isChecked();
    }
    Worth = valuation::CalculateWorth(answers);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        UseThemeTextColours();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        OpenAtFirstQuestion();
    }
}

void TForm1::RunHandler(void (TForm1::*handler)())
{
    QuenzalApplication::RunHandler([this, handler] { (this->*handler)(); });
}

void TForm1::BindHandlers()
{
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler(&TForm1::Button1Click); });
    connect(N2, &QAction::triggered, this, [this] { RunHandler(&TForm1::N2Click); });
    connect(N4, &QAction::triggered, this, [this] { RunHandler(&TForm1::N4Click); });

    // An option's handler runs when it becomes checked, by mouse or keyboard; clicking the
    // option already checked changes nothing and runs nothing.
    for (QRadioButton* option : Questionnaire->findChildren<QRadioButton*>()) {
        const auto page = companion::PageForOption(option->objectName().toStdString());
        void (TForm1::*handler)() = nullptr;
        if (page == companion::ActionCode::Y)
            handler = &TForm1::Rb2NClick;
        else if (page == companion::ActionCode::X)
            handler = &TForm1::Rb10NClick;
        else
            continue;
        connect(option, &QAbstractButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                RunHandler(handler);
        });
    }
}

void TForm1::UseThemeTextColours()
{
    // The questionnaire is a flat sheet in the colours of a text field: white with black text on
    // a light theme, and on a dark one the theme's dark base with its light text. The window
    // colours would give a grey sheet, and a fixed white would meet a dark theme's light text.
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Window, colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::WindowText, colours.color(group, QPalette::Text));
    }
    ClientArea->setPalette(colours);
    // Fusion rings an option's circle in the option's window colour darkened, a ring that
    // vanishes on a dark sheet. As window colour the options take the lighter of sheet and text:
    // the ring is the same grey on either theme.
    QPalette optionColours = colours;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor sheet = colours.color(group, QPalette::Base);
        const QColor text = colours.color(group, QPalette::Text);
        optionColours.setColor(group, QPalette::Window,
                               sheet.lightness() >= text.lightness() ? sheet : text);
    }
    for (QRadioButton* option : Questionnaire->findChildren<QRadioButton*>())
        option->setPalette(optionColours);
    // The number fields are flat: a 1-pixel line in the text colour round the base colour. A style
    // sheet reads the colour when it is set, so it is set again with every theme.
    for (const valuation::NumberField& field : valuation::kNumberFields) {
        Named<QLineEdit>(Questionnaire, field.Name)
            ->setStyleSheet(u"border: 1px solid palette(text); padding: 0px;"_s);
    }
}

void TForm1::FitControlsToText()
{
    // Some labels size themselves to their text. The others, and the option buttons, keep their
    // width unless their text is wider in this font than in the one the layout was drawn with:
    // then they grow to the right, so that no caption and no focus frame is cut off.
    // Labels draw their text from their top, and grow downwards too where its line is higher
    // than they are, as at 125 to 200 % display scaling, which would cut off the glyphs' lower
    // part. LabelEnd's bottom is where the content ends; its dot fits as it is.
    const QList<QLabel*> fitted{Label1, Label10, Label19, LabelEnd};
    for (QLabel* label : Questionnaire->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QSize text = label->sizeHint();
        const int width =
            fitted.contains(label) ? text.width() : std::max(label->width(), text.width());
        const int height =
            label == LabelEnd ? label->height() : std::max(label->height(), text.height());
        label->resize(width, height);
    }
    for (QRadioButton* option : Questionnaire->findChildren<QRadioButton*>())
        option->resize(std::max(option->width(), option->sizeHint().width()), option->height());
}

void TForm1::PlaceOnScreen()
{
    // Centred on the virtual screen, in the primary screen's coordinates, never above or left
    // of its origin.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize virtualSize = screen->virtualSize();
    move(std::max(0, (virtualSize.width() - DesignOuterWidth) / 2),
         std::max(0, (virtualSize.height() - DesignOuterHeight) / 2));
}

void TForm1::OpenAtFirstQuestion()
{
    // What the first activation would bring, done before the first frame is drawn: the focus in
    // the height field and the view scrolled up from the bottom to show it. Window managers and
    // Wayland compositors activate a window only after it has been drawn, or never.
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
    ScrollIntoView(Edit1);
}

void TForm1::ScrollIntoView(QWidget* control)
{
    // Scrolls no further than needed to show the control's inner area (a field's text area
    // inside its border), the way the questionnaire follows the keyboard.
    if (control == nullptr || !Questionnaire->isAncestorOf(control))
        return;
    QRect area = control->rect();
    if (qobject_cast<QLineEdit*>(control) != nullptr)
        area.adjust(1, 1, -1, -1);
    const int top = control->mapTo(ScrollBox1->viewport(), area.topLeft()).y();
    const int bottom = top + area.height();
    const int viewHeight = ScrollBox1->viewport()->height();
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > viewHeight)
        bar->setValue(bar->value() + std::min(bottom - viewHeight, top));
}

void TForm1::ShowInformation(const QString& text)
{
    QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    // Screen readers read an information box's text from its description: when such a box opens
    // Orca speaks only labels of three words or more, and Chinese, written without spaces, is
    // one word to it. (An error box is an alert, whose text is read whole.)
    box.setAccessibleDescription(text);
    QuenzalApplication::ShowModal(box);
}
