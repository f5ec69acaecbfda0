// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_BENCH_BARE_COMPANIONPANE_H
#define QUENZAL_BENCH_BARE_COMPANIONPANE_H

// Stands in for the companion pane when the start-up benchmark builds the same form without it:
// an empty widget with the calls the form makes, so the form compiles unchanged.

#include <QString>
#include <QWidget>

class CompanionPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanionPane)

public:
    explicit CompanionPane(QWidget* parent = nullptr) : QWidget(parent) {}

    void Navigate(const QString& address)
    {
        m_requestedAddress = address;
        emit navigationRequested(address);
    }

    QString requestedAddress() const { return m_requestedAddress; }

signals:
    void navigationRequested(const QString& address);

private:
    QString m_requestedAddress;
};

#endif // QUENZAL_BENCH_BARE_COMPANIONPANE_H
