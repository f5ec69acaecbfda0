// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "OptionPairNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>

// Lets arrow keys answer two-button questions and keeps one button of each pair in the tab order.
// AddPair stores the pair and watches both buttons; a toggle or a loss of focus then leads to
// UpdateTabStop, while key presses are turned into clicks in eventFilter. The buttons are held by
// plain pointer, so both must live as long as either is in use.
OptionPairNavigation::OptionPairNavigation(QObject* parent) : QObject(parent) {}

OptionPairNavigation::~OptionPairNavigation() = default;

void OptionPairNavigation::AddPair(QAbstractButton* first, QAbstractButton* second)
{
    const Pair pair{first, second};
    m_pairs.push_back(pair);
    for (QAbstractButton* option : {first, second}) {
        option->installEventFilter(this);
        // The pair is captured by value, since a later AddPair may reallocate m_pairs and leave a
        // reference dangling.
        connect(option, &QAbstractButton::toggled, this, [pair] { UpdateTabStop(pair); });
    }
    UpdateTabStop(pair);
}

bool OptionPairNavigation::eventFilter(QObject* watched, QEvent* event)
{
    const Pair* pair = PairOf(watched);
    if (pair == nullptr)
        return false;

    if (event->type() == QEvent::FocusOut) {
        // Qt hands the tab stop to whichever option last had the focus; give it back to the
        // answer (or the first option) once the focus leaves.
        UpdateTabStop(*pair);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Arrows on the numeric keypad carry KeypadModifier and still count; with Shift, Ctrl or Alt
    // the key is left to the button.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QAbstractButton* target = nullptr;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        target = pair->first;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        target = pair->second;
        break;
    default:
        return false;
    }
    // Clicking only an unchecked target avoids a second clicked signal for an answer already
    // given.
    if (!target->isChecked())
        target->click();
    target->setFocus(target == pair->first ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Consuming the key keeps the button's own arrow handling from moving the focus again.
    return true;
}

const OptionPairNavigation::Pair* OptionPairNavigation::PairOf(const QObject* option) const
{
    const auto found = std::find_if(m_pairs.cbegin(), m_pairs.cend(), [option](const Pair& pair) {
        return pair.first == option || pair.second == option;
    });
    return found == m_pairs.cend() ? nullptr : &*found;
}

void OptionPairNavigation::UpdateTabStop(const Pair& pair)
{
    QAbstractButton* stop = pair.second->isChecked() ? pair.second : pair.first;
    QAbstractButton* other = stop == pair.first ? pair.second : pair.first;
    // Only the tab bit changes: StrongFocus, 11, becomes 10 on the other option, which can still
    // be focused by mouse.
    stop->setFocusPolicy(Qt::FocusPolicy(stop->focusPolicy() | Qt::TabFocus));
    other->setFocusPolicy(Qt::FocusPolicy(other->focusPolicy() & ~Qt::TabFocus));
}
