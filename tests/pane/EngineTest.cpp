// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion pane with the real browser engine, for a build whose site is on the web: the site
// is served over HTTP on the loopback from the program's own page table. The engine runs as root
// only with its sandbox off, so ctest sets QTWEBENGINE_DISABLE_SANDBOX for this program alone;
// one run leaves it unset to check that the pane then refuses to start the engine at all.

#include "CompanionPane.h"
#include "PaneTestSupport.h"
#include "engine/EngineLoader.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace panetest;
using namespace Qt::Literals::StringLiterals;

class EngineTest final : public QObject
{
    Q_OBJECT

private slots:
    void refusedAsRootWithSandboxOn();

    void webAddressWaitsForFirstPaintAndLastRequestWins();
    void eachAddressShowsItsPage_data();
    void eachAddressShowsItsPage();
    void sameAddressAgainIsLoadedAgain();
    void newRequestReplacesOneStillLoading();
    void failedPageIsShownAndPaneKeepsWorking();
    void ownPagesAreStillDrawnInProcess();
    void paneLoadingAPageCanBeDestroyed();

private:
    // Starts the pane the engine tests share, once; false when the engine did not come up.
    bool engineReady();

    SiteServer m_site;
    std::unique_ptr<CompanionPane> m_pane;
    bool m_paneReady = false;
};

namespace {

bool engineLibraryLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

std::unique_ptr<CompanionPane> shownPane()
{
    auto pane = std::make_unique<CompanionPane>();
    pane->resize(331, 582);
    pane->show();
    return pane;
}

} // namespace

bool EngineTest::engineReady()
{
    if (!m_pane) {
        m_pane = shownPane();
        m_pane->Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B"_s);
        m_paneReady =
            QTest::qWaitFor([this] { return m_pane->pageTitle() == StartTitle; }, EngineTimeoutMs);
    }
    return m_paneReady;
}

// The engine would end the whole program; the pane must not even load it.
void EngineTest::refusedAsRootWithSandboxOn()
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0)
        QSKIP("not running as root");
#endif
    if (!engine::Refusal(engine::CurrentEnvironment()).isEmpty()) {
        auto pane = shownPane();
        pane->Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B"_s);
        QTRY_COMPARE(pane->engineState(), CompanionPane::EngineState::Unavailable);
        QVERIFY(pane->unavailableText().contains(u"root"_s));
        QVERIFY(pane->findChild<QLabel*>(u"unavailableLabel"_s)->isVisible());
        QVERIFY(!engineLibraryLoaded());
        // The process goes on, and so does the pane with the program's own pages.
        QTest::qWait(300);
        pane->Navigate(pageAddress(companion::ActionCode::Y));
        QCOMPARE(pane->pageTitle(), AnswerYTitle);
        return;
    }
    QSKIP("the sandbox is off in this run");
}

void EngineTest::webAddressWaitsForFirstPaintAndLastRequestWins()
{
    if (!engine::Refusal(engine::CurrentEnvironment()).isEmpty())
        QSKIP("the engine may not start in this run");
    CompanionPane pane;
    pane.Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B"_s);
    pane.Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B&A=X"_s);
    QCOMPARE(pane.engineState(), CompanionPane::EngineState::NotStarted);
    QCOMPARE(pane.pageTitle(), QString());

    // Not shown, not painted: the engine waits.
    QTest::qWait(200);
    QCOMPARE(pane.engineState(), CompanionPane::EngineState::NotStarted);

    pane.resize(331, 582);
    pane.show();
    QTRY_COMPARE_WITH_TIMEOUT(pane.engineState(), CompanionPane::EngineState::Ready,
                              EngineTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), AnswerXTitle, EngineTimeoutMs);
    QCOMPARE(pane.pageAddress(), QUrl(m_site.base() + u"/soft/Velharo.aspx?T=B&A=X"_s));
}

void EngineTest::eachAddressShowsItsPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The engine reports a page that came with an HTTP error as failed, though it shows it.
    QTest::addColumn<bool>("ok");
    QTest::newRow("start") << u"/soft/Velharo.aspx?T=B"_s << StartTitle << true;
    QTest::newRow("L") << u"/soft/Velharo.aspx?T=B&A=L"_s << NegativeWorthTitle << true;
    QTest::newRow("Y") << u"/soft/Velharo.aspx?T=B&A=Y"_s << AnswerYTitle << true;
    QTest::newRow("X") << u"/soft/Velharo.aspx?T=B&A=X"_s << AnswerXTitle << true;
    QTest::newRow("unknown path") << u"/soft/nothing.aspx?T=B"_s << NotFoundTitle << false;
}

void EngineTest::eachAddressShowsItsPage()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(bool, ok);
    QVERIFY(engineReady());
    CompanionPane& pane = *m_pane;
    QSignalSpy finished(&pane, &CompanionPane::pageLoadFinished);
    pane.Navigate(m_site.base() + path);

    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), title, EngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), EngineTimeoutMs);
    QCOMPARE(finished.last().at(0).toBool(), ok);
    QCOMPARE(pane.pageAddress(), QUrl(m_site.base() + path));
}

void EngineTest::sameAddressAgainIsLoadedAgain()
{
    QVERIFY(engineReady());
    CompanionPane& pane = *m_pane;
    const QString address = m_site.base() + u"/soft/Velharo.aspx?T=B&A=Y"_s;
    QSignalSpy started(&pane, &CompanionPane::pageLoadStarted);
    QSignalSpy finished(&pane, &CompanionPane::pageLoadFinished);

    for (int round = 1; round <= 2; ++round) {
        pane.Navigate(address);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), round, EngineTimeoutMs);
        QCOMPARE(started.count(), round);
        QCOMPARE(pane.pageTitle(), AnswerYTitle);
    }
}

void EngineTest::newRequestReplacesOneStillLoading()
{
    QVERIFY(engineReady());
    CompanionPane& pane = *m_pane;
    SilentServer server;
    QVERIFY(server.isListening());
    pane.Navigate(server.address(u"/slow"_s));
    QTRY_VERIFY_WITH_TIMEOUT(server.received(u"/slow"_s), EngineTimeoutMs);

    const QString address = m_site.base() + u"/soft/Velharo.aspx?T=B&A=X"_s;
    pane.Navigate(address);
    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), AnswerXTitle, EngineTimeoutMs);
    QCOMPARE(pane.pageAddress(), QUrl(address));
    QCOMPARE(pane.requestedAddress(), address);
}

void EngineTest::failedPageIsShownAndPaneKeepsWorking()
{
    QVERIFY(engineReady());
    CompanionPane& pane = *m_pane;
    // A port nobody listens on: the server is gone before the pane gets there.
    QString refused;
    {
        SilentServer closed;
        refused = closed.address(u"/away"_s);
    }
    QSignalSpy finished(&pane, &CompanionPane::pageLoadFinished);
    pane.Navigate(refused);
    // The engine shows its own page for an address it cannot reach; whether it calls that load
    // failed depends on its version and timing, so only its end is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), EngineTimeoutMs);
    QCOMPARE(pane.engineState(), CompanionPane::EngineState::Ready);

    pane.Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B&A=L"_s);
    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), NegativeWorthTitle, EngineTimeoutMs);
}

// With the engine up, the program's own addresses still skip it.
void EngineTest::ownPagesAreStillDrawnInProcess()
{
    QVERIFY(engineReady());
    CompanionPane& pane = *m_pane;
    pane.Navigate(pageAddress(companion::ActionCode::L));
    QCOMPARE(pane.pageTitle(), NegativeWorthTitle);
    QCOMPARE(pane.pageAddress(), QUrl(pageAddress(companion::ActionCode::L)));

    pane.Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B&A=Y"_s);
    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), AnswerYTitle, EngineTimeoutMs);
}

void EngineTest::paneLoadingAPageCanBeDestroyed()
{
    QVERIFY(engineReady());
    CompanionPane& remaining = *m_pane;
    SilentServer server;
    auto pane = shownPane();
    pane->Navigate(server.address(u"/held"_s));
    QTRY_VERIFY_WITH_TIMEOUT(server.received(u"/held"_s), EngineTimeoutMs);
    pane.reset();

    // The engine goes on serving the panes that remain.
    remaining.Navigate(m_site.base() + u"/soft/Velharo.aspx?T=B&A=Y"_s);
    QTRY_COMPARE_WITH_TIMEOUT(remaining.pageTitle(), AnswerYTitle, EngineTimeoutMs);
}

QTEST_MAIN(EngineTest)

#include "EngineTest.moc"
