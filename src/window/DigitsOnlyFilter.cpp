// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "DigitsOnlyFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether a line edit would insert the key's text: the same test it makes itself, so that
// control characters (Backspace, Ctrl+V) and Ctrl shortcuts pass untouched.
bool InsertsText(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return text.front().category() != QChar::Other_Control;
}

QString DigitsOf(const QString& text)
{
    QString digits;
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(digits), IsAsciiDigit);
    return digits;
}

} // namespace

DigitsOnlyFilter::DigitsOnlyFilter(QObject* parent) : QObject(parent) {}

DigitsOnlyFilter::~DigitsOnlyFilter() = default;

bool DigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Swallowed, so that no parent (the scroll area) acts on a refused key either.
        return InsertsText(key) && DigitsOf(key.text()) != key.text();
    }
    case QEvent::InputMethod: {
        const auto& input = static_cast<const QInputMethodEvent&>(*event);
        const QString digits = DigitsOf(input.commitString());
        if (digits == input.commitString())
            return false;
        // The composition goes on showing; only what it commits is cut to the digits.
        QInputMethodEvent filtered(input.preeditString(), input.attributes());
        filtered.setCommitString(digits, input.replacementStart(), input.replacementLength());
        QCoreApplication::sendEvent(watched, &filtered);
        return true;
    }
    default:
        return false;
    }
}
