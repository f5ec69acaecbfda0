// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "QuenzalApplication.h"

#include "AccessibleRoles.h"
#include "app/texts.h"
#include "conversion/conversion.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The conversion error carries its message whole: the text it quotes may hold a NUL, where
// what() ends.
QString MessageOf(const std::exception& error)
{
    if (const auto* conversion = dynamic_cast<const conversion::EConvertError*>(&error))
        return QString::fromStdString(conversion->Message());
    return QString::fromUtf8(error.what());
}

// Ctrl+C in a box copies its text, as shown: the part selected in it, or else all of it. Qt's own
// box copies nothing on Linux, and on Windows a framed block with the title and the buttons.
class BoxTextCopier final : public QObject
{
public:
    BoxTextCopier(QMessageBox& box, QLabel& text) : QObject(&box), m_text(text)
    {
        box.installEventFilter(this);
        // The text, once clicked, has the keyboard and would take Ctrl+C for its selection alone.
        text.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(watched, event);
        QString copied = m_text.hasSelectedText() ? m_text.selectedText() : m_text.text();
        copied.replace(QChar::ParagraphSeparator, u'\n');
        QGuiApplication::clipboard()->setText(copied);
        return true;
    }

private:
    QLabel& m_text;
};

// The program's window, once shown: the owner of every box. A box without one would be a window
// of its own, with a taskbar button of its own beside the window's.
QWidget* ShownMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

QuenzalApplication::QuenzalApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationDisplayName(QString::fromUtf8(app::Title));
    // The program's texts are Chinese always, so Qt's must be too, whatever the locale says
    // (package qt6-translations-l10n). Without the file Qt's texts stay English.
    if (m_qtTexts.load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
    AccessibleRoles::Install();
}

QuenzalApplication::~QuenzalApplication() = default;

bool QuenzalApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

void QuenzalApplication::ShowException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, applicationDisplayName(), ErrorBoxText(MessageOf(error)),
                    QMessageBox::Ok, ShownMainWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    ShowModal(box);
}

void QuenzalApplication::ShowModal(QMessageBox& box)
{
    QWidget* owner = box.parentWidget() != nullptr ? box.parentWidget()->window() : activeWindow();
    const QPointer<QWidget> window = owner;
    const QPointer<QWidget> focus = owner != nullptr ? owner->focusWidget() : nullptr;
    // The buttons carry no icons, as the platform's message boxes never did. Each box would make
    // its OK icon anew, and drawing it leaves pixmaps under keys of their own in Qt's pixmap
    // cache: up to the cache's limit, and in Qt 6.4 each key's string for good.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // People pass their result on: the text can be selected with the mouse or the keyboard, and
    // copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto* text = box.findChild<QLabel*>(u"qt_msgbox_label"_s))
        new BoxTextCopier(box, *text);
    box.exec();
    if (window.isNull() || !window->isVisible())
        return;
    if (!focus.isNull() && focus->window() == window)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

QString QuenzalApplication::ErrorBoxText(const QString& message)
{
    return QString::fromStdString(app::ErrorBoxText(message.toStdString()));
}
