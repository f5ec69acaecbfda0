// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Display
{
    None,         // no DISPLAY, no WAYLAND_DISPLAY, no platform chosen
    Unreachable,  // an X display where no server listens
    NoCompositor, // Wayland asked for, no compositor there
    Offscreen,    // Qt's offscreen platform: Qt starts, nothing shows
};

QProcessEnvironment EnvironmentFor(Display display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    switch (display) {
    case Display::None:
        break;
    case Display::Unreachable:
        environment.insert(u"DISPLAY"_s, u":97"_s);
        break;
    case Display::NoCompositor:
        environment.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
        environment.insert(u"WAYLAND_DISPLAY"_s, u"quenzal-test-no-compositor"_s);
        break;
    case Display::Offscreen:
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        break;
    }
    return environment;
}

const QString NoDisplayChinese = u"quenzal：无法打开窗口：没有可用的图形显示"_s;
const QString NoDisplayEnglish = u"quenzal: cannot open the window: there is no display"_s;

} // namespace

class CommandLineTest final : public QObject
{
    Q_OBJECT

private slots:
    void endsAsAUnixProgramShould_data();
    void endsAsAUnixProgramShould();
    void qtOptionsAreAccepted();
};

void CommandLineTest::endsAsAUnixProgramShould_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Display>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");     // what standard output starts with
    QTest::addColumn<QStringList>("errors"); // what standard error must hold, line by line

    const QString usage = u"用法：quenzal [Qt 选项]\n"_s;
    QTest::newRow("--help needs no display")
        << QStringList{u"--help"_s} << Display::None << 0 << usage << QStringList();
    QTest::newRow("-h") << QStringList{u"-h"_s} << Display::None << 0 << usage << QStringList();
    QTest::newRow("--help after a Qt option") << QStringList{u"-style"_s, u"fusion"_s, u"--help"_s}
                                              << Display::None << 0 << usage << QStringList();
    QTest::newRow("--version needs no display")
        << QStringList{u"--version"_s} << Display::None << 0 << u"Quenzal 1.0\n"_s << QStringList();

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

    const QStringList noDisplay{NoDisplayChinese, NoDisplayEnglish};
    QTest::newRow("no display at all")
        << QStringList() << Display::None << 1 << QString() << noDisplay;
    QTest::newRow("an X display nobody serves")
        << QStringList() << Display::Unreachable << 1 << QString() << noDisplay;
    QTest::newRow("Wayland without a compositor")
        << QStringList() << Display::NoCompositor << 1 << QString() << noDisplay;
    QTest::newRow("no display and a stray word")
        << QStringList{u"nonsense"_s} << Display::None << 1 << QString() << noDisplay;
}

void CommandLineTest::endsAsAUnixProgramShould()
{
    QFETCH(QStringList, arguments);
    QFETCH(Display, display);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QStringList, errors);

    QProcess program;
    program.setProcessEnvironment(EnvironmentFor(display));
    program.start(QStringLiteral(QUENZAL_PROGRAM), arguments);
    QVERIFY2(program.waitForFinished(60'000), "the program did not end by itself");
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());

    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(u"crashed: "_s + err));
    QVERIFY2(program.exitCode() == status,
             qPrintable(u"exit status %1\n%2"_s.arg(program.exitCode()).arg(err)));
    if (output.isEmpty())
        QCOMPARE(out, QString());
    else
        QVERIFY2(out.startsWith(output), qPrintable(out));
    for (const QString& expected : errors)
        QVERIFY2(err.contains(expected), qPrintable(err));
    // Qt's own last words would suggest reinstalling the program.
    QVERIFY2(!err.contains(u"Reinstalling"_s), qPrintable(err));
    if (status == 0)
        QVERIFY2(err.isEmpty(), qPrintable(err));
}

void CommandLineTest::qtOptionsAreAccepted()
{
    QProcess program;
    program.setProcessEnvironment(EnvironmentFor(Display::Offscreen));
    program.start(QStringLiteral(QUENZAL_PROGRAM),
                  {u"-style"_s, u"fusion"_s, u"-reverse"_s, u"-qwindowtitle"_s, u"Q"_s});
    QVERIFY(program.waitForStarted());
    // A refused command line ends at once; this one opens the window and keeps running.
    const bool ended = program.waitForFinished(3'000);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(!ended, qPrintable(u"ended with status %1: %2"_s.arg(program.exitCode()).arg(err)));
    program.kill();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(CommandLineTest)

#include "CommandLineTest.moc"
