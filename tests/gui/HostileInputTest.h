// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_HOSTILEINPUTTEST_H
#define QUENZAL_TESTS_GUI_HOSTILEINPUTTEST_H

#include <QObject>

#include <memory>

class QSignalSpy;
class TForm1;

// Whatever text reaches the number fields, by the clipboard or by keys, ends in a result or in
// the error box, never in a crash, a wrong number or a lost answer; and the window can take
// calculation after calculation without growing.
class HostileInputTest final : public QObject
{
    Q_OBJECT

public:
    HostileInputTest();
    ~HostileInputTest() override;

private slots:
    void init();
    void cleanup();

    void pastedMegabyteIsCutToTheLimitAtOnce_data();
    void pastedMegabyteIsCutToTheLimitAtOnce();
    void pastedTextIsConvertedOrReportedKeepingEveryAnswer_data();
    void pastedTextIsConvertedOrReportedKeepingEveryAnswer();
    void manyCalculationsMatchTheRulesAndKeepMemoryFlat();

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QSignalSpy> m_pages;
};

#endif // QUENZAL_TESTS_GUI_HOSTILEINPUTTEST_H
