// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "ApplicationTest.h"
#include "BoxTextTest.h"
#include "HostileInputTest.h"
#include "LanguageAndThemeTest.h"
#include "MainWindowTest.h"
#include "QuenzalApplication.h"

#include <QMetaMethod>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// The test functions named on the command line ("function" or "function:row"); empty for all.
QStringList RequestedFunctions(const QStringList& arguments)
{
    QStringList functions;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument.startsWith(u'-')) {
            // Qt Test's options that take a value.
            static const QStringList withValue{
                QStringLiteral("-o"),           QStringLiteral("-eventdelay"),
                QStringLiteral("-keydelay"),    QStringLiteral("-mousedelay"),
                QStringLiteral("-maxwarnings"), QStringLiteral("-platform")};
            if (withValue.contains(argument))
                ++index;
            continue;
        }
        functions << argument.section(u':', 0, 0).section(u'(', 0, 0);
    }
    return functions;
}

bool HasAnyOf(const QObject& test, const QStringList& functions)
{
    const QMetaObject* meta = test.metaObject();
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        if (functions.contains(QString::fromLatin1(meta->method(index).name())))
            return true;
    }
    return false;
}

// "-class NAME" runs only the named classes, "-skip-class NAME" all but those (both repeatable).
// They are taken out of the arguments, so that Qt Test does not see them.
struct ClassChoice
{
    QStringList only;
    QStringList skipped;

    bool Runs(const QString& name) const
    {
        return (only.isEmpty() || only.contains(name)) && !skipped.contains(name);
    }
};

ClassChoice TakeClassChoice(int& argc, char* argv[])
{
    ClassChoice choice;
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const bool only = std::strcmp(argv[index], "-class") == 0;
        const bool skipped = std::strcmp(argv[index], "-skip-class") == 0;
        if ((only || skipped) && index + 1 < argc) {
            (only ? choice.only : choice.skipped) << QString::fromLocal8Bit(argv[++index]);
            continue;
        }
        argv[kept++] = argv[index];
    }
    argc = kept;
    argv[argc] = nullptr;
    return choice;
}

} // namespace

// The program's own application object, so that its error box is the one under test. Named
// functions run in whichever test class has them, so that one test can be run alone; classes are
// chosen with -class and -skip-class, so that ctest can run them side by side.
int main(int argc, char* argv[])
{
    const ClassChoice choice = TakeClassChoice(argc, argv);
    QuenzalApplication application(argc, argv);
    const QStringList functions = RequestedFunctions(QCoreApplication::arguments());

    std::unique_ptr<QObject> tests[] = {
        std::make_unique<ApplicationTest>(), std::make_unique<HostileInputTest>(),
        std::make_unique<LanguageAndThemeTest>(), std::make_unique<BoxTextTest>(),
        // Last: its final test ends the application's event loop.
        std::make_unique<MainWindowTest>()};
    // A misspelt class would silently run nothing.
    QStringList known;
    for (const std::unique_ptr<QObject>& test : tests)
        known << QString::fromLatin1(test->metaObject()->className());
    for (const QString& name : choice.only + choice.skipped) {
        if (!known.contains(name)) {
            qCritical("no test class %s", qPrintable(name));
            return 2;
        }
    }
    int status = 0;
    for (std::unique_ptr<QObject>& test : tests) {
        const bool chosen = choice.Runs(QString::fromLatin1(test->metaObject()->className()));
        if (chosen && (functions.isEmpty() || HasAnyOf(*test, functions)))
            status |= QTest::qExec(test.get(), argc, argv);
        test.reset();
    }
    return status;
}
