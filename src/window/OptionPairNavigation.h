// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_OPTIONPAIRNAVIGATION_H
#define QUENZAL_OPTIONPAIRNAVIGATION_H

#include <QObject>

#include <vector>

class QAbstractButton;

// Keyboard access to the questions answered by a pair of options. Each pair is one stop in the
// tab order — its checked option, or its first option while the question is unanswered — so
// that every question can be reached with Tab. Left and Up answer with the first option, Right
// and Down with the second; Space answers with the focused one.
class OptionPairNavigation final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionPairNavigation)

public:
    explicit OptionPairNavigation(QObject* parent = nullptr);
    ~OptionPairNavigation() override;

    void AddPair(QAbstractButton* first, QAbstractButton* second);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pair
    {
        QAbstractButton* first;
        QAbstractButton* second;
    };

    const Pair* PairOf(const QObject* option) const;
    static void UpdateTabStop(const Pair& pair);

    std::vector<Pair> m_pairs;
};

#endif // QUENZAL_OPTIONPAIRNAVIGATION_H
