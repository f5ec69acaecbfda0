// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "MessageBoxReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

namespace {

const auto ReaderName = QStringLiteral("MessageBoxReader");

} // namespace

void ReadNextBox(SeenBox& seen, std::function<void()> whileOpen)
{
    // The box runs its own event loop, so the reader polls from a timer until the box is up.
    auto* poll = new QTimer(qApp);
    poll->setObjectName(ReaderName);
    poll->setInterval(5);
    const QDeadlineTimer deadline(30'000);
    QObject::connect(
        poll, &QTimer::timeout, poll, [poll, &seen, whileOpen = std::move(whileOpen), deadline] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                if (deadline.hasExpired()) {
                    poll->stop();
                    poll->deleteLater();
                }
                return;
            }
            poll->stop();
            poll->deleteLater();

            seen.seen = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.standardButtons = box->standardButtons();
            seen.buttonCount = int(box->buttons().size());
            seen.modality = box->windowModality();
            seen.parent = box->parentWidget();
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box)) {
                seen.accessibleRole = accessible->role();
                seen.accessibleModal = accessible->state().modal;
            }
            if (whileOpen)
                whileOpen();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
    poll->start();
}

void FinishBoxReading()
{
    qDeleteAll(qApp->findChildren<QTimer*>(ReaderName, Qt::FindDirectChildrenOnly));
    for (int attempt = 0; attempt < 10; ++attempt) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        modal->close();
        QApplication::processEvents();
    }
}

void VerifyInformationBox(const SeenBox& seen, const QString& text, const QWidget* window)
{
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, QStringLiteral("Quenzal"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.parent, window);
    QCOMPARE(seen.accessibleRole, QAccessible::Dialog);
    QVERIFY(seen.accessibleModal);
}

void VerifyErrorBox(const SeenBox& seen, const QString& text, const QWidget* window)
{
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, QStringLiteral("Quenzal"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.parent, window);
    QCOMPARE(seen.accessibleRole, QAccessible::AlertMessage);
    QVERIFY(seen.accessibleModal);
}
