// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the built program as a child process and checks its exit status, standard output and
// standard error. A data row gives the arguments and a kind of display; EnvironmentFor turns the
// display into environment variables, and RunProgram waits for the end and returns a Run to
// compare. Command lines that should open the window never end by themselves, so their test starts
// its own processes and looks whether they still run. The Wayland test runs a copy of the program
// in a folder with its own plugins. The tests share no state, so their order does not matter.
enum class Display
{
    None,         // no DISPLAY, no WAYLAND_DISPLAY, no platform chosen
    Unreachable,  // an X display where no server listens
    NoCompositor, // Wayland asked for, no compositor there
    Offscreen,    // Qt's offscreen platform: Qt starts, nothing shows
};

// Starts from the caller's environment, so that the child keeps everything else it may need, and
// changes only what tells Qt where to show windows.
QProcessEnvironment EnvironmentFor(Display display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three go first, whatever the case: a developer's own DISPLAY left in place would let the
    // "no display" rows open a real window instead of ending with status 1.
    for (const auto& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    switch (display) {
    case Display::None:
        break;
    case Display::Unreachable:
        // The row holds only while no X server on the test machine serves display 97.
        environment.insert(u"DISPLAY"_s, u":97"_s);
        break;
    case Display::NoCompositor:
        // Naming the platform makes Qt try Wayland alone; the socket name below it must not exist
        // in the runtime folder.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
        environment.insert(u"WAYLAND_DISPLAY"_s, u"quenzal-test-no-compositor"_s);
        break;
    case Display::Offscreen:
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        break;
    }
    return environment;
}

// The program reports in both languages. The English text also serves as the mark of this failure:
// other tests check that it is absent.
const QString NoDisplayChinese = u"quenzal：无法打开窗口：没有可用的图形显示"_s;
const QString NoDisplayEnglish = u"quenzal: cannot open the window: there is no display"_s;

// How a run of the program ended; status -1 when it did not end by itself or crashed.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Blocks until the program ends, for at most 60 seconds. A hang, a crash and a failed start all
// give status -1, which no row expects, so each shows up as a wrong status.
Run RunProgram(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // False also when the program could not be started; kill() then has nothing to do.
    const bool ended = process.waitForFinished(60'000);
    if (!ended) {
        process.kill();
        // Waits for the killed child to be gone, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished();
    }
    // The exit code means something only after a normal exit, so that is asked first.
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CommandLineTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the function ending in _data first, then runs the test of the same name once
    // for each row.
    void endsAsAUnixProgramShould_data();
    void endsAsAUnixProgramShould();
    void qtOptionsAreAccepted();
    void waylandSessionWithoutItsPlugin_data();
    void waylandSessionWithoutItsPlugin();
};

void CommandLineTest::endsAsAUnixProgramShould_data()
{
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Display>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");     // what standard output starts with
    QTest::addColumn<QStringList>("errors"); // what standard error must hold, line by line

    // Only the start of the help text; the lines after it may change without touching these rows.
    const QString usage = u"用法：quenzal [Qt 选项]\n"_s;
    QTest::newRow("--help needs no display")
        << QStringList{u"--help"_s} << Display::None << 0 << usage << QStringList();
    QTest::newRow("-h") << QStringList{u"-h"_s} << Display::None << 0 << usage << QStringList();
    // The value "fusion" belongs to -style, so it must neither be refused as a stray word nor hide
    // the --help after it.
    QTest::newRow("--help after a Qt option") << QStringList{u"-style"_s, u"fusion"_s, u"--help"_s}
                                              << Display::None << 0 << usage << QStringList();
    QTest::newRow("--version needs no display")
        << QStringList{u"--version"_s} << Display::None << 0
        << u"Quenzal " QUENZAL_DISPLAY_VERSION "\n"_s << QStringList();

    // Argument errors use the offscreen platform, so that a missing display cannot be the reason
    // for the failure.
    QTest::newRow("a word") << QStringList{u"nonsense"_s} << Display::Offscreen << 2 << QString()
                            << QStringList{u"quenzal：无法识别的参数“nonsense”。"_s,
                                           u"quenzal: unknown argument 'nonsense'."_s};
    QTest::newRow("an unknown option") << QStringList{u"-zap"_s} << Display::Offscreen << 2
                                       << QString() << QStringList{u"“-zap”"_s, u"'-zap'"_s};
    QTest::newRow("a word after Qt's options, which are not named")
        << QStringList{u"-style"_s, u"fusion"_s, u"-reverse"_s, u"extra"_s} << Display::Offscreen
        << 2 << QString()
        << QStringList{u"quenzal：无法识别的参数“extra”。"_s,
                       u"quenzal: unknown argument 'extra'."_s};
    QTest::newRow("two words") << QStringList{u"a"_s, u"b"_s} << Display::Offscreen << 2
                               << QString() << QStringList{u"“a” “b”"_s, u"'a' 'b'"_s};
    QTest::newRow("a lone double dash")
        << QStringList{u"--"_s} << Display::Offscreen << 2 << QString() << QStringList{u"“--”"_s};
    // -reverse takes no value, and nothing follows -style for it to take, so -style is left over
    // and refused.
    QTest::newRow("a Qt option that wants a value, last")
        << QStringList{u"-reverse"_s, u"-style"_s} << Display::Offscreen << 2 << QString()
        << QStringList{u"“-style”"_s, u"'-style'"_s};
    // -qwindowtitle takes "-zap" as its title, so only "-zip" is left. The expected text has it
    // directly after the words for "unknown argument", so the row fails if "-zap" is named before
    // it.
    QTest::newRow("a Qt option's value is taken, whatever it looks like")
        << QStringList{u"-qwindowtitle"_s, u"-zap"_s, u"-zip"_s} << Display::Offscreen << 2
        << QString() << QStringList{u"无法识别的参数“-zip”。"_s};
    // Taken by Qt only on X11; elsewhere Qt leaves it, and the program refuses it then.
    QTest::newRow("an X11 option on another window system")
        << QStringList{u"-display"_s, u":0"_s} << Display::Offscreen << 2 << QString()
        << QStringList{u"“-display” “:0”"_s};

    const QStringList noDisplay{NoDisplayChinese, NoDisplayEnglish};
    QTest::newRow("no display at all")
        << QStringList() << Display::None << 1 << QString() << noDisplay;
    QTest::newRow("an X display nobody serves")
        << QStringList() << Display::Unreachable << 1 << QString() << noDisplay;
    QTest::newRow("Wayland without a compositor")
        << QStringList() << Display::NoCompositor << 1 << QString() << noDisplay;
    // A mistake on the command line is told before the display is looked for.
    QTest::newRow("no display and a stray word")
        << QStringList{u"nonsense"_s} << Display::None << 2 << QString()
        << QStringList{u"quenzal: unknown argument 'nonsense'."_s};
    // -platform takes "xcb", and "--zap" is left. Status 2 rather than 1 shows that the arguments
    // are judged before the X display is tried.
    QTest::newRow("an unreachable display and an unknown option after Qt's")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--zap"_s} << Display::Unreachable << 2
        << QString() << QStringList{u"“--zap”"_s};
}

void CommandLineTest::endsAsAUnixProgramShould()
{
    QFETCH(QStringList, arguments);
    QFETCH(Display, display);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QStringList, errors);

    // Unpacks Run by position: status, out, err. Reordering its fields would swap the two texts
    // without a compile error.
    const auto [exitStatus, out, err] =
        RunProgram(QStringLiteral(QUENZAL_PROGRAM), arguments, EnvironmentFor(display));
    QVERIFY2(exitStatus == status, qPrintable(u"exit status %1\n%2"_s.arg(exitStatus).arg(err)));
    // Each failure has its one message.
    QCOMPARE(err.contains(NoDisplayEnglish), status == 1);
    // Checked in both directions: status 2 must bring this message, and statuses 0 and 1 must not.
    QCOMPARE(err.contains(u"unknown argument"_s), status == 2);
    // No expected output means that standard output must be empty. startsWith() alone would accept
    // anything here, as every text starts with an empty one.
    if (output.isEmpty())
        QCOMPARE(out, QString());
    else
        QVERIFY2(out.startsWith(output), qPrintable(out));
    // Each text may stand anywhere in standard error; their order is not checked.
    for (const QString& expected : errors)
        QVERIFY2(err.contains(expected), qPrintable(err));
    // Qt's own last words would suggest reinstalling the program.
    QVERIFY2(!err.contains(u"Reinstalling"_s), qPrintable(err));
    if (status == 0)
        QVERIFY2(err.isEmpty(), qPrintable(err));
}

// RunProgram does not fit here: it would wait its full 60 seconds for a program that rightly keeps
// running. Success is a process still alive after the wait.
void CommandLineTest::qtOptionsAreAccepted()
{
    struct Case
    {
        const char* name;
        QStringList arguments;
    };
    // The array's size is deduced and also sizes the array of processes, so a new case needs only
    // its line here.
    const std::array cases{
        Case{"options with and without values",
             {u"-style"_s, u"fusion"_s, u"-reverse"_s, u"-qwindowtitle"_s, u"Q"_s}},
        Case{"two dashes, a value written on",
             {u"--style=fusion"_s, u"--qwindowgeometry"_s, u"700x500"_s}},
        Case{"a value that looks like an option", {u"-qwindowtitle"_s, u"-zap"_s}},
        Case{"a window-system option last, without its value",
             {u"-reverse"_s, u"-platformtheme"_s}},
    };
    // A refused command line ends at once; an accepted one opens the window and keeps running.
    // The programs are started together, so that the wait is paid once.
    std::array<QProcess, cases.size()> programs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        programs[i].setProcessEnvironment(EnvironmentFor(Display::Offscreen));
        programs[i].start(QStringLiteral(QUENZAL_PROGRAM), cases[i].arguments);
        // A failed check returns from the function at once; the QProcess destructors then kill the
        // programs already started.
        QVERIFY2(programs[i].waitForStarted(), cases[i].name);
    }
    // qWait runs the event loop, through which each QProcess learns that its child has ended. A
    // plain sleep would leave state() out of date.
    QTest::qWait(3'000);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QProcess& program = programs[i];
        // Must be read before kill(), after which every program has ended and the check would say
        // nothing.
        const bool ended = program.state() == QProcess::NotRunning;
        const QString err = QString::fromUtf8(program.readAllStandardError());
        program.kill();
        program.waitForFinished();
        QVERIFY2(!ended,
                 qPrintable(u"%1: ended with status %2: %3"_s.arg(QLatin1StringView(cases[i].name))
                                .arg(program.exitCode())
                                .arg(err)));
    }
}

void CommandLineTest::waylandSessionWithoutItsPlugin_data()
{
    // With or without DISPLAY the same advice about the missing plugin is expected; an unreachable
    // X display must not replace it with the general message.
    QTest::addColumn<bool>("xDisplaySet");
    QTest::newRow("Wayland only") << false;
    QTest::newRow("and an X display nobody serves") << true;
}

// A Wayland session without Xwayland, and Qt's Wayland plugin not installed: the program is
// copied beside a qt.conf whose plugin folder holds only the X11 plugin.
void CommandLineTest::waylandSessionWithoutItsPlugin()
{
    QFETCH(bool, xDisplaySet);
    // Removed with everything in it when the function returns, also after a failed check.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    const QString program = root.filePath(u"quenzal"_s);
    // A copy, not a link: Qt looks for qt.conf beside the real executable, and a link would lead
    // it back to the build's folder.
    QVERIFY(QFile::copy(QStringLiteral(QUENZAL_PROGRAM), program));
    QVERIFY(root.mkpath(u"plugins/platforms"_s));
    const QString x11Plugin = u"platforms/libqxcb.so"_s;
    QVERIFY(QFile::link(QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(x11Plugin),
                        root.filePath(u"plugins/"_s + x11Plugin)));
    QFile configuration(root.filePath(u"qt.conf"_s));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    // The relative path counts from the program's own folder, as no Prefix is given.
    configuration.write("[Paths]\nPlugins = plugins\n");
    configuration.close();
    // The compositor's socket is there; Qt never gets as far as talking to it.
    QVERIFY(root.mkpath(u"runtime"_s));
    QFile socket(root.filePath(u"runtime/wayland-0"_s));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();

    // QT_QPA_PLATFORM stays unset, so Qt has to choose the platform from the session variables
    // added below.
    QProcessEnvironment environment = EnvironmentFor(Display::None);
    environment.insert(u"WAYLAND_DISPLAY"_s, u"wayland-0"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, root.filePath(u"runtime"_s));
    environment.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
    if (xDisplaySet)
        environment.insert(u"DISPLAY"_s, u":97"_s);
    const Run run = RunProgram(program, {}, environment);

    QVERIFY2(run.status == 1, qPrintable(u"exit status %1\n%2"_s.arg(run.status).arg(run.err)));
    QVERIFY2(run.err.contains(u"Wayland 平台插件没有安装。请安装 qt6-wayland 软件包"_s),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(u"Install the package qt6-wayland"_s), qPrintable(run.err));
    // Qt's own line, which names the plugin, comes first; the general message does not come.
    QVERIFY2(run.err.contains(u"Could not find the Qt platform plugin \"wayland\""_s),
             qPrintable(run.err));
    QVERIFY2(!run.err.contains(NoDisplayEnglish), qPrintable(run.err));
    QVERIFY2(!run.err.contains(u"Reinstalling"_s), qPrintable(run.err));
}

// Makes a QCoreApplication only, so the test program itself runs on a machine without a display.
QTEST_GUILESS_MAIN(CommandLineTest)

#include "CommandLineTest.moc"
