// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_DIGITSONLYFILTER_H
#define QUENZAL_DIGITSONLYFILTER_H

#include <QObject>

// Lets only the ASCII digits be typed into a number field, by key or by input method. Editing
// keys, navigation and shortcuts work as usual, and pasted or dropped text is left alone: only
// typing is restricted, so a paste can still put other characters in.
class DigitsOnlyFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DigitsOnlyFilter)

public:
    explicit DigitsOnlyFilter(QObject* parent = nullptr);
    ~DigitsOnlyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif // QUENZAL_DIGITSONLYFILTER_H
