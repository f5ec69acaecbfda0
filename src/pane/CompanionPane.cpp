// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "CompanionPane.h"

#include "CompanionEngine.h"
#include "CompanionSite.h"
#include "SitePageView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusFrame>
#include <QLabel>
#include <QPainter>
#include <QPluginLoader>
#include <QRegion>
#include <QStackedLayout>

#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Set by tests to look for the module elsewhere; unset, the defaults below apply.
std::optional<QStringList>& moduleDirectoriesOverride()
{
    static std::optional<QStringList> directories;
    return directories;
}

// The engine warns, when loaded into a running application, that it should have been set up
// before start-up. The module provides what that set-up would have, without slowing every start.
QtMessageHandler previousMessageHandler = nullptr;

void dropLateStartWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg &&
        message.startsWith("Qt WebEngine seems to be initialized from a plugin"_L1))
        return;
    if (previousMessageHandler != nullptr)
        previousMessageHandler(type, context, message);
}

QObject* loadModule(QPluginLoader& loader)
{
    previousMessageHandler = qInstallMessageHandler(dropLateStartWarning);
    QObject* root = loader.instance();
    qInstallMessageHandler(previousMessageHandler);
    return root;
}

QString findEngineModule()
{
    const QString fileName = QStringLiteral(QUENZAL_ENGINE_MODULE_NAME);
    for (const QString& directory : CompanionPane::engineModuleDirectories()) {
        const QFileInfo candidate(QDir(directory), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

// A frame along the pane's edges while the pane has the keyboard focus: the page itself shows
// where the keyboard is only on a highlighted link. Two lines, the desktop's text colour outside
// and its field colour inside, so that one of them stands out from whatever the page shows at its
// edge. A focus frame is left out of what assistive technology lists.
class PaneFocusFrame final : public QFocusFrame
{
public:
    static constexpr int Outer = 2;
    static constexpr int Inner = 1;

    explicit PaneFocusFrame(QWidget* pane) : QFocusFrame(pane) { hide(); }

protected:
    // QFocusFrame takes resize events without passing them on to resizeEvent().
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = Outer + Inner;
            const QRect inside = rect().adjusted(width, width, -width, -width);
            setMask(QRegion(rect()).subtracted(QRegion(inside)));
        }
        return QFocusFrame::event(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Text));
        painter.fillRect(rect().adjusted(Outer, Outer, -Outer, -Outer),
                         palette().color(QPalette::Base));
    }
};

} // namespace

// Forwards what the engine reports about its page to the pane's signals.
class CompanionPane::EngineLink final : public CompanionPageObserver
{
public:
    explicit EngineLink(CompanionPane* pane) : m_pane(pane) {}

    void pageLoadStarted() override { emit m_pane->pageLoadStarted(); }
    void pageLoadFinished(bool ok) override { emit m_pane->pageLoadFinished(ok); }
    void pageTitleChanged(const QString& title) override { emit m_pane->pageTitleChanged(title); }

private:
    CompanionPane* m_pane;
};

CompanionPane::CompanionPane(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(u"配套网页"_s);

    m_siteView = new SitePageView(this);
    m_siteView->setAccessibleName(u"配套网页"_s);
    // The page covers the pane, so the pane itself is seldom painted: its first paint is the
    // page's.
    m_siteView->viewport()->installEventFilter(this);
    m_stack->addWidget(m_siteView);
    setFocusProxy(m_siteView);
    connect(m_siteView, &SitePageView::linkFollowed, this, &CompanionPane::followLink);

    m_focusFrame = new PaneFocusFrame(this);
    if (qApp != nullptr)
        connect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);

    // When the program ends, a page that is still loading must not hold it up.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &CompanionPane::destroyView);
}

CompanionPane::~CompanionPane()
{
    // The focus moves while the pane's children go; the frame must not follow it then.
    if (qApp != nullptr)
        disconnect(qApp, &QApplication::focusChanged, this, &CompanionPane::showFocusFrame);
    // The view reports to m_link; it must go while the pane is still whole.
    destroyView();
}

void CompanionPane::Navigate(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw std::invalid_argument(u"无法打开网页地址“%1”"_s.arg(address).toStdString());

    m_requestedAddress = address;
    emit navigationRequested(address);

    if (site::IsServedByProgram(url)) {
        m_webPagePending = false;
        showSitePage(url);
        return;
    }

    m_showingSite = false;
    if (CompanionEngineView* view = liveView()) {
        showInPane(m_viewWidget);
        view->navigate(url);
    } else if (m_engineState == EngineState::Unavailable) {
        showInPane(m_unavailableLabel);
    } else {
        // Kept until the engine is up; a later request replaces it.
        m_webPagePending = true;
        m_siteView->showNothing();
        showInPane(m_siteView);
        if (m_painted && !m_engineScheduled) {
            m_engineScheduled = true;
            QMetaObject::invokeMethod(this, &CompanionPane::startEngine, Qt::QueuedConnection);
        }
    }
}

QUrl CompanionPane::pageAddress() const
{
    if (m_showingSite)
        return m_siteView->address();
    const CompanionEngineView* view = liveView();
    return view != nullptr && !m_webPagePending ? view->currentAddress() : QUrl();
}

QString CompanionPane::pageTitle() const
{
    if (m_showingSite)
        return m_siteView->title();
    const CompanionEngineView* view = liveView();
    return view != nullptr && !m_webPagePending ? view->currentTitle() : QString();
}

QString CompanionPane::unavailableText() const
{
    return m_unavailableLabel != nullptr ? m_unavailableLabel->text() : QString();
}

QString CompanionPane::engineRefusal(const EngineEnvironment& environment)
{
    const bool sandboxOff = environment.disableSandboxSet ||
                            environment.chromiumFlags.contains("--no-sandbox") ||
                            environment.arguments.contains("--no-sandbox"_L1);
    if (environment.runsAsRoot && !sandboxOff)
        return u"程序以 root 身份运行，浏览器引擎在 root 下不能带着沙盒启动，所以没有启动它。"_s;
    return {};
}

CompanionPane::EngineEnvironment CompanionPane::currentEngineEnvironment()
{
    EngineEnvironment environment;
#ifdef Q_OS_UNIX
    environment.runsAsRoot = getuid() == 0 || geteuid() == 0;
#endif
    environment.disableSandboxSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    environment.chromiumFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    environment.arguments = QCoreApplication::arguments();
    return environment;
}

QStringList CompanionPane::engineModuleDirectories()
{
    if (const auto& directories = moduleDirectoriesOverride())
        return *directories;
    return defaultEngineModuleDirectories(QCoreApplication::applicationDirPath());
}

QStringList CompanionPane::defaultEngineModuleDirectories(const QString& programDirectory)
{
    // The installed layout first, found from the program's own place.
    QStringList directories{
        QDir(programDirectory).filePath(QStringLiteral(QUENZAL_ENGINE_INSTALL_RELATIVE_DIR))};
    // The build tree only for programs and tests that run from it: an installed program must not
    // load code from wherever it happened to be built (a temporary folder, say). A package build
    // knows no build tree at all.
#ifdef QUENZAL_BUILD_ROOT
    const QString buildRoot = QStringLiteral(QUENZAL_BUILD_ROOT);
    if (programDirectory == buildRoot || programDirectory.startsWith(buildRoot + u'/'))
        directories.append(QStringLiteral(QUENZAL_ENGINE_BUILD_DIR));
#endif
    return directories;
}

void CompanionPane::setEngineModuleDirectories(const QStringList& directories)
{
    moduleDirectoriesOverride() = directories;
}

void CompanionPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_focusFrame->setGeometry(rect());
}

void CompanionPane::showFocusFrame()
{
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus != nullptr && (focus == this || isAncestorOf(focus));
    if (focused) {
        m_focusFrame->setGeometry(rect());
        // Above whatever the pane shows, the engine's view too.
        m_focusFrame->raise();
    }
    m_focusFrame->setVisible(focused);
}

bool CompanionPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted();
    return QWidget::eventFilter(watched, event);
}

void CompanionPane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    painted();
}

void CompanionPane::painted()
{
    if (!m_painted) {
        m_painted = true;
        m_siteView->viewport()->removeEventFilter(this);
    }
    // Loading the engine takes a while; by the time this queued call runs the window has been
    // painted, so the questionnaire is on screen before the engine holds up the event loop.
    if (m_webPagePending && !m_engineScheduled) {
        m_engineScheduled = true;
        QMetaObject::invokeMethod(this, &CompanionPane::startEngine, Qt::QueuedConnection);
    }
}

void CompanionPane::startEngine()
{
    m_engineScheduled = true;
    if (m_engineState != EngineState::NotStarted || liveView() != nullptr)
        return;

    // Checked before anything of the engine is loaded: once started it cannot be stopped from
    // ending the process.
    if (const QString refusal = engineRefusal(currentEngineEnvironment()); !refusal.isEmpty()) {
        showUnavailable(refusal);
        return;
    }

    const QString modulePath = findEngineModule();
    if (modulePath.isEmpty()) {
        showUnavailable(u"找不到浏览器组件 %1。"_s.arg(QStringLiteral(QUENZAL_ENGINE_MODULE_NAME)));
        return;
    }

    // The module stays loaded for the rest of the run; every pane shares it.
    QPluginLoader loader(modulePath);
    auto* engine = qobject_cast<CompanionEngine*>(loadModule(loader));
    if (engine == nullptr) {
        showUnavailable(loader.errorString());
        return;
    }

    m_link = std::make_unique<EngineLink>(this);
    m_view = engine->createView(this, m_link.get());
    if (m_view == nullptr) {
        showUnavailable(u"浏览器引擎无法启动。"_s);
        return;
    }
    m_viewWidget = m_view->widget();
    m_viewWidget->setAccessibleName(u"配套网页"_s);
    m_stack->addWidget(m_viewWidget);
    setEngineState(EngineState::Ready);

    if (m_webPagePending) {
        m_webPagePending = false;
        showInPane(m_viewWidget);
        m_view->navigate(QUrl(m_requestedAddress, QUrl::StrictMode));
    }
}

void CompanionPane::showSitePage(const QUrl& address)
{
    m_showingSite = true;
    const QString previousTitle = m_siteView->title();
    emit pageLoadStarted();
    m_siteView->showPage(address);
    showInPane(m_siteView);
    if (m_siteView->title() != previousTitle)
        emit pageTitleChanged(m_siteView->title());
    emit pageLoadFinished(true);
}

void CompanionPane::followLink(const QUrl& address)
{
    // The site's own pages open in place; anything else belongs in the desktop's browser.
    if (site::IsServedByProgram(address))
        showSitePage(address);
    else
        QDesktopServices::openUrl(address);
}

void CompanionPane::showInPane(QWidget* widget)
{
    const bool hadFocus = hasFocus();
    m_stack->setCurrentWidget(widget);
    setFocusProxy(widget);
    if (hadFocus)
        widget->setFocus();
    showFocusFrame();
}

void CompanionPane::setEngineState(EngineState state)
{
    if (m_engineState == state)
        return;
    m_engineState = state;
    emit engineStateChanged(state);
}

void CompanionPane::showUnavailable(const QString& reason)
{
    destroyView();
    m_unavailableLabel = new QLabel(u"这里暂时不能显示网页：%1"_s.arg(reason), this);
    m_unavailableLabel->setObjectName(u"unavailableLabel"_s);
    m_unavailableLabel->setWordWrap(true);
    m_unavailableLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unavailableLabel->setContentsMargins(12, 12, 12, 12);
    m_stack->addWidget(m_unavailableLabel);
    if (!m_showingSite) {
        m_webPagePending = false;
        showInPane(m_unavailableLabel);
    }
    setEngineState(EngineState::Unavailable);
}

CompanionEngineView* CompanionPane::liveView() const
{
    // The widget is the view; once it is gone, so is the view.
    return m_viewWidget != nullptr ? m_view : nullptr;
}

void CompanionPane::destroyView()
{
    // Deleting the view cancels whatever it is loading.
    delete m_viewWidget;
    m_view = nullptr;
}

#include "moc_CompanionPane.cpp"
