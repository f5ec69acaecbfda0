// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_GUI_FRAMERECORDER_H
#define QUENZAL_TESTS_GUI_FRAMERECORDER_H

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

// What the user saw of the questionnaire in each frame drawn: where its view stood and which
// control the window held its keyboard focus in. Records from construction until destruction.
class FrameRecorder final : public QObject
{
public:
    struct Frame
    {
        int scrollPosition = -1;
        QString focus; // the window's focus widget's name
        bool active = false;
    };

    // Watches the window's paint events; the window must be the main window (TForm1).
    explicit FrameRecorder(QWidget* window);
    ~FrameRecorder() override;

    const QList<Frame>& Frames() const { return m_frames; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QList<Frame> m_frames;
};

#endif // QUENZAL_TESTS_GUI_FRAMERECORDER_H
