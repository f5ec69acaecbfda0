// The companion pane on its own: requests before and after the engine is up, the pages of the
// companion site, replacing a load in progress, and the pane without its engine module.

#include "CompanionPane.h"

#include "PaneTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using companion::ActionCode;
using namespace panetest;

class CompanionPaneTest final : public QObject
{
    Q_OBJECT

private slots:
    void invalidAddressIsRefusedAndChangesNothing_data();
    void invalidAddressIsRefusedAndChangesNothing();
    void withoutModuleThePaneSaysSoAndKeepsTakingRequests();
    void buildTreeIsSearchedOnlyFromTheBuildTree_data();
    void buildTreeIsSearchedOnlyFromTheBuildTree();
    void sitePagesUseOnlyTheSite_data();
    void sitePagesUseOnlyTheSite();

#ifdef QUENZAL_TEST_WITH_ENGINE
    void initTestCase();
    void requestBeforeEngineIsKeptAndLastOneWins();
    void eachAddressShowsItsPage_data();
    void eachAddressShowsItsPage();
    void sameAddressAgainIsLoadedAgain();
    void newRequestReplacesOneStillLoading();
    void failedPageIsShownAndPaneKeepsWorking();
    void paneLoadingAPageCanBeDestroyed();

private:
    std::unique_ptr<CompanionPane> m_pane;
#endif
};

namespace {

std::unique_ptr<CompanionPane> shownPane()
{
    auto pane = std::make_unique<CompanionPane>();
    pane->resize(331, 582);
    pane->show();
    return pane;
}

} // namespace

void CompanionPaneTest::invalidAddressIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("soft/Velharo.aspx?T=B");
    QTest::newRow("malformed") << QStringLiteral("http://exa mple.com/");
}

void CompanionPaneTest::invalidAddressIsRefusedAndChangesNothing()
{
    QFETCH(QString, address);
    CompanionPane pane;
    const QString before = pageAddress(ActionCode::Y);
    pane.Navigate(before);
    QSignalSpy requests(&pane, &CompanionPane::navigationRequested);

    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pane.Navigate(address));
    QCOMPARE(pane.requestedAddress(), before);
    QCOMPARE(requests.count(), 0);
}

void CompanionPaneTest::withoutModuleThePaneSaysSoAndKeepsTakingRequests()
{
    QTemporaryDir emptyDirectory;
    QVERIFY(emptyDirectory.isValid());
    const QStringList usual = CompanionPane::engineModuleDirectories();
    CompanionPane::setEngineModuleDirectories({emptyDirectory.path()});
    auto pane = shownPane();
    QSignalSpy requests(pane.get(), &CompanionPane::navigationRequested);
    pane->Navigate(pageAddress(ActionCode::None));

    QTRY_COMPARE(pane->engineState(), CompanionPane::EngineState::Unavailable);
    CompanionPane::setEngineModuleDirectories(usual);
    auto* line = pane->findChild<QLabel*>();
    QVERIFY(line != nullptr);
    QVERIFY(line->isVisible());
    QVERIFY(!pane->unavailableText().isEmpty());
    QCOMPARE(line->text(), pane->unavailableText());

    pane->Navigate(pageAddress(ActionCode::L));
    pane->Navigate(pageAddress(ActionCode::L));
    QCOMPARE(requests.count(), 3);
    QCOMPARE(pane->requestedAddress(), pageAddress(ActionCode::L));
    QCOMPARE(pane->pageTitle(), QString());
}

void CompanionPaneTest::buildTreeIsSearchedOnlyFromTheBuildTree_data()
{
    const QString buildRoot = QStringLiteral(QUENZAL_TEST_BUILD_ROOT);
    QTest::addColumn<QString>("programDirectory");
    QTest::addColumn<bool>("searchesBuildTree");
    QTest::newRow("installed") << QStringLiteral("/usr/bin") << false;
    QTest::newRow("program in the build tree") << buildRoot + QStringLiteral("/src") << true;
    QTest::newRow("test in the build tree") << buildRoot + QStringLiteral("/tests/pane") << true;
    QTest::newRow("build root itself") << buildRoot << true;
    QTest::newRow("a sibling folder sharing the prefix")
        << buildRoot + QStringLiteral("-copy/src") << false;
}

void CompanionPaneTest::buildTreeIsSearchedOnlyFromTheBuildTree()
{
    QFETCH(QString, programDirectory);
    QFETCH(bool, searchesBuildTree);
    const QString buildRoot = QStringLiteral(QUENZAL_TEST_BUILD_ROOT) + u'/';
    const QStringList directories = CompanionPane::defaultEngineModuleDirectories(programDirectory);
    QVERIFY(!directories.isEmpty());
    QVERIFY(directories.first().startsWith(programDirectory + u'/'));
    const bool buildTreeListed = std::any_of(
        directories.begin() + 1, directories.end(),
        [&buildRoot](const QString& directory) { return directory.startsWith(buildRoot); });
    QCOMPARE(buildTreeListed, searchesBuildTree);
}

void CompanionPaneTest::sitePagesUseOnlyTheSite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("start") << QStringLiteral("start.html") << StartTitle;
    QTest::newRow("L") << QStringLiteral("l.html") << NegativeWorthTitle;
    QTest::newRow("Y") << QStringLiteral("y.html") << AnswerYTitle;
    QTest::newRow("X") << QStringLiteral("x.html") << AnswerXTitle;
    QTest::newRow("not found") << QStringLiteral("notfound.html") << NotFoundTitle;
}

// The pages as written: declared UTF-8, locked to the site by their policy, with no script and
// nothing linked or loaded from anywhere but the site itself.
void CompanionPaneTest::sitePagesUseOnlyTheSite()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFile page(QStringLiteral(QUENZAL_SITE_SOURCE_DIR "/") + file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());

    QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QLatin1String(
        R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self';)")));
    QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    QVERIFY(html.contains(QStringLiteral("<title>%1</title>").arg(title)));

    static const QRegularExpression reference(
        QStringLiteral(R"re((?:src|href)\s*=\s*"([^"]*)")re"));
    for (const auto& match : reference.globalMatch(html)) {
        const QString target = match.captured(1);
        QVERIFY2(target.startsWith(u'/') && !target.startsWith(QLatin1String("//")),
                 qPrintable(target));
    }
}

#ifdef QUENZAL_TEST_WITH_ENGINE

void CompanionPaneTest::initTestCase()
{
    if (!siteIsServedByProgram())
        QSKIP("the site base is an outside web site");
    m_pane = shownPane();
    m_pane->Navigate(pageAddress(ActionCode::None));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->engineState(), CompanionPane::EngineState::Ready,
                              EngineTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->pageTitle(), StartTitle, EngineTimeoutMs);
}

void CompanionPaneTest::requestBeforeEngineIsKeptAndLastOneWins()
{
    CompanionPane pane;
    pane.Navigate(pageAddress(ActionCode::None));
    pane.Navigate(pageAddress(ActionCode::X));
    QCOMPARE(pane.engineState(), CompanionPane::EngineState::Loading);
    QCOMPARE(pane.requestedAddress(), pageAddress(ActionCode::X));

    // Not shown, not painted: the engine waits.
    QTest::qWait(200);
    QCOMPARE(pane.engineState(), CompanionPane::EngineState::Loading);

    pane.resize(331, 582);
    pane.show();
    QTRY_COMPARE_WITH_TIMEOUT(pane.engineState(), CompanionPane::EngineState::Ready,
                              EngineTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(pane.pageTitle(), AnswerXTitle, EngineTimeoutMs);
    QCOMPARE(pane.pageAddress(), QUrl(pageAddress(ActionCode::X)));
}

void CompanionPaneTest::eachAddressShowsItsPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("start") << QStringLiteral("/soft/Velharo.aspx?T=B") << StartTitle;
    QTest::newRow("L") << QStringLiteral("/soft/Velharo.aspx?T=B&A=L") << NegativeWorthTitle;
    QTest::newRow("Y") << QStringLiteral("/soft/Velharo.aspx?T=B&A=Y") << AnswerYTitle;
    QTest::newRow("X") << QStringLiteral("/soft/Velharo.aspx?T=B&A=X") << AnswerXTitle;
    QTest::newRow("unknown path") << QStringLiteral("/soft/nothing.aspx?T=B") << NotFoundTitle;
    QTest::newRow("site root") << QStringLiteral("/") << NotFoundTitle;
    QTest::newRow("unknown action")
        << QStringLiteral("/soft/Velharo.aspx?T=B&A=Z") << NotFoundTitle;
    QTest::newRow("no T") << QStringLiteral("/soft/Velharo.aspx?A=L") << NotFoundTitle;
}

void CompanionPaneTest::eachAddressShowsItsPage()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QSignalSpy finished(m_pane.get(), &CompanionPane::pageLoadFinished);
    m_pane->Navigate(siteBase() + path);

    QTRY_COMPARE_WITH_TIMEOUT(m_pane->pageTitle(), title, EngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), EngineTimeoutMs);
    QCOMPARE(finished.last().at(0).toBool(), true);
    QCOMPARE(m_pane->pageAddress(), QUrl(siteBase() + path));
}

void CompanionPaneTest::sameAddressAgainIsLoadedAgain()
{
    const QString address = pageAddress(ActionCode::Y);
    QSignalSpy started(m_pane.get(), &CompanionPane::pageLoadStarted);
    QSignalSpy finished(m_pane.get(), &CompanionPane::pageLoadFinished);

    for (int round = 1; round <= 2; ++round) {
        m_pane->Navigate(address);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), round, EngineTimeoutMs);
        QCOMPARE(started.count(), round);
        QCOMPARE(m_pane->pageTitle(), AnswerYTitle);
    }
}

void CompanionPaneTest::newRequestReplacesOneStillLoading()
{
    SilentServer server;
    QVERIFY(server.isListening());
    m_pane->Navigate(server.address(QStringLiteral("/slow")));
    QTRY_VERIFY_WITH_TIMEOUT(server.received(QStringLiteral("/slow")), EngineTimeoutMs);

    m_pane->Navigate(pageAddress(ActionCode::X));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->pageTitle(), AnswerXTitle, EngineTimeoutMs);
    QCOMPARE(m_pane->pageAddress(), QUrl(pageAddress(ActionCode::X)));
    QCOMPARE(m_pane->requestedAddress(), pageAddress(ActionCode::X));
}

void CompanionPaneTest::failedPageIsShownAndPaneKeepsWorking()
{
    // A port nobody listens on: the server is gone before the pane gets there.
    QString refused;
    {
        SilentServer closed;
        refused = closed.address(QStringLiteral("/away"));
    }
    QSignalSpy finished(m_pane.get(), &CompanionPane::pageLoadFinished);
    m_pane->Navigate(refused);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), EngineTimeoutMs);
    QCOMPARE(finished.last().at(0).toBool(), false);
    QCOMPARE(m_pane->engineState(), CompanionPane::EngineState::Ready);

    m_pane->Navigate(pageAddress(ActionCode::L));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->pageTitle(), NegativeWorthTitle, EngineTimeoutMs);
}

void CompanionPaneTest::paneLoadingAPageCanBeDestroyed()
{
    SilentServer server;
    auto pane = shownPane();
    pane->Navigate(server.address(QStringLiteral("/held")));
    QTRY_VERIFY_WITH_TIMEOUT(server.received(QStringLiteral("/held")), EngineTimeoutMs);
    pane.reset();

    // The engine goes on serving the panes that remain.
    m_pane->Navigate(pageAddress(ActionCode::Y));
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->pageTitle(), AnswerYTitle, EngineTimeoutMs);
}

#endif // QUENZAL_TEST_WITH_ENGINE

QTEST_MAIN(CompanionPaneTest)

#include "CompanionPaneTest.moc"
