// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "FrameRecorder.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

FrameRecorder::FrameRecorder(QWidget* window) : m_window(window)
{
    qApp->installEventFilter(this);
}

FrameRecorder::~FrameRecorder() = default;

bool FrameRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    // One frame is painted as many paint events, one per widget; a frame starts anew whenever
    // the view or the focus differs from the last one recorded.
    const auto* questionnaire = m_window->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    const QWidget* focus = m_window->focusWidget();
    Frame frame{questionnaire->verticalScrollBar()->value(),
                focus != nullptr ? focus->objectName() : QString(), m_window->isActiveWindow()};
    if (m_frames.isEmpty() || m_frames.back().scrollPosition != frame.scrollPosition ||
        m_frames.back().focus != frame.focus || m_frames.back().active != frame.active) {
        m_frames.append(frame);
    }
    return false;
}
