// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "SessionTest.h"

#include "FrameRecorder.h"
#include "MessageBoxReader.h"
#include "QuestionnaireDriver.h"
#include "Unit1.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <wayland-client.h>
#include <xcb/xcb.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Long enough for a loaded machine: where there is a keyboard, the window must get it.
constexpr int ActivationWait = 20'000;

// Whether the session has a keyboard to give a window. An X server always has its core keyboard;
// a Wayland compositor has one when one of its seats says so (weston's headless backend has no
// seat at all, and there no window is ever activated). Asked on a connection of its own, as Qt
// 6.4 does not tell.
bool SessionHasKeyboard()
{
    if (QGuiApplication::platformName() != u"wayland"_s)
        return true;
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (display == nullptr)
        return false;

    struct Seats
    {
        std::uint32_t capabilities = 0;
    } seats;
    static const wl_seat_listener seatListener{
        [](void* data, wl_seat*, std::uint32_t capabilities) {
            static_cast<Seats*>(data)->capabilities |= capabilities;
        },
        [](void*, wl_seat*, const char*) {},
    };
    static const wl_registry_listener registryListener{
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t) {
            if (std::strcmp(interface, wl_seat_interface.name) != 0)
                return;
            auto* seat =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
            wl_seat_add_listener(seat, &seatListener, data);
        },
        [](void*, wl_registry*, std::uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &registryListener, &seats);
    // The first round trip announces the seats, the second their capabilities.
    wl_display_roundtrip(display.get());
    wl_display_roundtrip(display.get());
    return (seats.capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
}

// The window that has the X server's input focus, where the keys typed go; 0 off X11.
WId XInputFocus()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return 0;
    xcb_connection_t* connection = x11->connection();
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    return reply != nullptr ? reply->focus : 0;
}

// Whether the window gets the keyboard; Qt's own wait gives up early where the platform cannot
// ask for it (Wayland), though the compositor may still hand it over.
bool WaitForActivation(const QWidget& window)
{
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); }, ActivationWait);
}

// Shows the window the way the program's main does.
void Open(TForm1& form)
{
    form.show();
    form.activateWindow();
}

} // namespace

void SessionTest::initTestCase()
{
    qInfo("platform %s, session %s", qPrintable(QGuiApplication::platformName()),
          qPrintable(qEnvironmentVariable("QUENZAL_SESSION", u"unnamed"_s)));
}

void SessionTest::cleanup()
{
    FinishBoxReading();
}

void SessionTest::firstFrameShowsTheFirstQuestion()
{
    TForm1 form;
    const FrameRecorder recorder(&form);
    Open(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const bool keyboard = SessionHasKeyboard();
    if (keyboard) {
        QVERIFY(WaitForActivation(form));
        // The window redraws itself as the active one, a moment later on a slow machine.
        QTRY_VERIFY(recorder.Frames().back().active);
        QTRY_COMPARE(QApplication::focusWidget(), FindControl<QLineEdit>(form, u"Edit1"_s));
    }
    // Frames drawn after the activation too: a jump would come then.
    QTest::qWait(300);

    const QList<FrameRecorder::Frame>& frames = recorder.Frames();
    QVERIFY(!frames.isEmpty());
    for (const FrameRecorder::Frame& frame : frames) {
        QCOMPARE(frame.scrollPosition, 14);
        QCOMPARE(frame.focus, u"Edit1"_s);
    }
    if (!keyboard)
        qInfo("the session has no keyboard: no window is ever activated");
}

void SessionTest::focusComesBackAfterEveryBox_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("opener"); // "About", or the key pressed on Calculate
    QTest::addColumn<QString>("height"); // typed into the height field first
    QTest::addColumn<int>("icon");

    QTest::newRow("About, from the weight field")
        << u"Edit4"_s << u"About"_s << QString() << int(QMessageBox::Information);
    QTest::newRow("About, from an option")
        << u"Rb3Y"_s << u"About"_s << QString() << int(QMessageBox::Information);
    QTest::newRow("report, Enter on Calculate")
        << u"Button1"_s << u"Enter"_s << u"180"_s << int(QMessageBox::Information);
    QTest::newRow("error, Space on Calculate")
        << u"Button1"_s << u"Space"_s << u"abc"_s << int(QMessageBox::Critical);
}

void SessionTest::focusComesBackAfterEveryBox()
{
    QFETCH(QString, focused);
    QFETCH(QString, opener);
    QFETCH(QString, height);
    QFETCH(int, icon);

    if (!SessionHasKeyboard())
        QSKIP("the session has no keyboard: no window is ever activated");
    TForm1 form;
    Open(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(WaitForActivation(form));
    FindControl<QLineEdit>(form, u"Edit1"_s)->setText(height);
    auto* control = FindControl<QWidget>(form, focused);
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);

    // The box is read as a user reads it: once it has the keyboard, which it takes from the
    // window.
    SeenBox seen;
    bool boxActivated = false;
    ReadNextBox(seen, [&boxActivated] {
        boxActivated = WaitForActivation(*QApplication::activeModalWidget());
    });
    if (opener == u"About"_s)
        FindControl<QAction>(form, u"N4"_s)->trigger();
    else
        QTest::keyClick(control, opener == u"Enter"_s ? Qt::Key_Return : Qt::Key_Space);
    QVERIFY(seen.seen);
    QCOMPARE(int(seen.icon), icon);
    QVERIFY(boxActivated);

    QTRY_VERIFY(form.isActiveWindow());
    // A compositor may hand the keyboard back a moment after the window is active again.
    QTRY_COMPARE(QApplication::focusWidget(), control);
    if (QGuiApplication::platformName() == u"xcb"_s)
        QTRY_COMPARE(XInputFocus(), form.winId());
}
