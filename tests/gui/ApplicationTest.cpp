// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "ApplicationTest.h"

#include "MessageBoxReader.h"
#include "QuenzalApplication.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// An object whose event handling fails, as a handler of the window can; it counts the ordinary
// events it handles.
class FailingReceiver final : public QObject
{
public:
    static constexpr QEvent::Type Failing = QEvent::User;
    static constexpr QEvent::Type Ordinary = static_cast<QEvent::Type>(QEvent::User + 1);

    int ordinaryEvents = 0;

    bool event(QEvent* event) override
    {
        if (event->type() == Failing)
            throw std::runtime_error("'x' is not a valid integer value");
        if (event->type() == Ordinary) {
            ++ordinaryEvents;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

void ApplicationTest::cleanup()
{
    FinishBoxReading();
}

void ApplicationTest::errorBoxAddsFullStopAfterHigherCharacters_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << u"'abc' is not a valid integer value"_s
                            << u"'abc' is not a valid integer value."_s;
    QTest::newRow("digit") << u"code 5"_s << u"code 5."_s;
    QTest::newRow("slash, just after the full stop") << u"a/"_s << u"a/."_s;
    QTest::newRow("full stop itself") << u"done."_s << u"done."_s;
    QTest::newRow("hyphen, just before the full stop") << u"a-"_s << u"a-"_s;
    QTest::newRow("exclamation mark") << u"stop!"_s << u"stop!"_s;
    QTest::newRow("closing parenthesis") << u"(x)"_s << u"(x)"_s;
    QTest::newRow("apostrophe") << u"'x'"_s << u"'x'"_s;
    QTest::newRow("blank") << u"a "_s << u"a "_s;
    QTest::newRow("Chinese character") << u"价值"_s << u"价值."_s;
    QTest::newRow("full-width full stop") << u"元。"_s << u"元。."_s;
    QTest::newRow("character outside the BMP") << u"a😀"_s << u"a😀."_s;
    QTest::newRow("empty") << QString() << QString();
}

void ApplicationTest::errorBoxAddsFullStopAfterHigherCharacters()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    QCOMPARE(QuenzalApplication::ErrorBoxText(message), shown);

    SeenBox seen;
    ReadNextBox(seen);
    QuenzalApplication::ShowException(std::runtime_error(message.toStdString()));
    VerifyErrorBox(seen, shown, nullptr);
}

void ApplicationTest::exceptionFromAnEventIsShownAndTheProgramGoesOn()
{
    FailingReceiver receiver;
    SeenBox seen;
    ReadNextBox(seen);
    QEvent failing(FailingReceiver::Failing);
    QCOMPARE(QCoreApplication::sendEvent(&receiver, &failing), false);
    VerifyErrorBox(seen, u"'x' is not a valid integer value."_s, nullptr);
    if (QTest::currentTestFailed())
        return;

    // Events go on being delivered, to the same receiver: sent at once, and posted through the
    // event loop.
    QEvent ordinary(FailingReceiver::Ordinary);
    QVERIFY(QCoreApplication::sendEvent(&receiver, &ordinary));
    QCOMPARE(receiver.ordinaryEvents, 1);
    QCoreApplication::postEvent(&receiver, new QEvent(FailingReceiver::Ordinary));
    QTRY_COMPARE(receiver.ordinaryEvents, 2);
}

void ApplicationTest::exceptionFromAHandlerIsShownAtItsEdge()
{
    // The exception stops at the handler's edge: RunHandler returns normally.
    SeenBox seen;
    ReadNextBox(seen);
    QuenzalApplication::RunHandler([] { throw std::invalid_argument("not an address"); });
    VerifyErrorBox(seen, u"not an address."_s, nullptr);
}
