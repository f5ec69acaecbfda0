#include "CompanionPane.h"

#include "CompanionEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPluginLoader>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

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
        message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setAccessibleName(QStringLiteral("配套网页"));

    // When the program ends, a page that is still loading must not hold it up.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &CompanionPane::destroyView);
}

CompanionPane::~CompanionPane()
{
    // The view reports to m_link; it must go while the pane is still whole.
    destroyView();
}

void CompanionPane::Navigate(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw std::invalid_argument(
            QStringLiteral("无法打开网页地址“%1”").arg(address).toStdString());

    m_requestedAddress = address;
    emit navigationRequested(address);

    if (CompanionEngineView* view = liveView()) {
        view->navigate(url);
    } else {
        // Kept until the engine is up; a later request replaces it.
        m_navigationPending = true;
    }
}

QUrl CompanionPane::pageAddress() const
{
    const CompanionEngineView* view = liveView();
    return view != nullptr ? view->currentAddress() : QUrl();
}

QString CompanionPane::pageTitle() const
{
    const CompanionEngineView* view = liveView();
    return view != nullptr ? view->currentTitle() : QString();
}

QString CompanionPane::unavailableText() const
{
    return m_unavailableLabel != nullptr ? m_unavailableLabel->text() : QString();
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
    // load code from wherever it happened to be built (a temporary folder, say).
    const QString buildRoot = QStringLiteral(QUENZAL_BUILD_ROOT);
    if (programDirectory == buildRoot || programDirectory.startsWith(buildRoot + u'/'))
        directories.append(QStringLiteral(QUENZAL_ENGINE_BUILD_DIR));
    return directories;
}

void CompanionPane::setEngineModuleDirectories(const QStringList& directories)
{
    moduleDirectoriesOverride() = directories;
}

void CompanionPane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Loading the engine takes a while; by the time this queued call runs the window has been
    // painted, so the questionnaire is on screen before the engine holds up the event loop.
    if (!m_engineScheduled) {
        m_engineScheduled = true;
        QMetaObject::invokeMethod(this, &CompanionPane::startEngine, Qt::QueuedConnection);
    }
}

void CompanionPane::startEngine()
{
    m_engineScheduled = true;
    if (m_engineState != EngineState::Loading || liveView() != nullptr)
        return;

    const QString modulePath = findEngineModule();
    if (modulePath.isEmpty()) {
        showUnavailable(
            QStringLiteral("找不到浏览器组件 %1").arg(QStringLiteral(QUENZAL_ENGINE_MODULE_NAME)));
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
        showUnavailable(QStringLiteral("浏览器引擎无法启动"));
        return;
    }
    m_viewWidget = m_view->widget();
    layout()->addWidget(m_viewWidget);
    // Shown now rather than when the layout gets round to it, so that it is in place by the time
    // anyone hears the engine is ready.
    m_viewWidget->show();
    setEngineState(EngineState::Ready);

    if (m_navigationPending) {
        m_navigationPending = false;
        m_view->navigate(QUrl(m_requestedAddress, QUrl::StrictMode));
    }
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
    m_unavailableLabel =
        new QLabel(QStringLiteral("浏览器组件没有加载，这里暂时不能显示网页。"), this);
    m_unavailableLabel->setObjectName(QStringLiteral("unavailableLabel"));
    m_unavailableLabel->setWordWrap(true);
    m_unavailableLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unavailableLabel->setContentsMargins(12, 12, 12, 12);
    m_unavailableLabel->setToolTip(reason);
    layout()->addWidget(m_unavailableLabel);
    m_unavailableLabel->show();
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
    // A later Navigate() has nowhere to go; keep it as if the engine were not up yet.
}
