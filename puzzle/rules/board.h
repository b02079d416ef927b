#pragma once

#include "boardlayout.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace runtime { class RandomSource; }

// The icon a result message is shown with; the values are the message box styles.
enum class ResultIcon { Critical = 16, Information = 64 };

struct ScoreResult
{
    std::vector<int> rightSlots; // board positions 15 + k whose entry is k, ascending
    int rightCount = 0;
    bool solved = false;
    int attempts = 0;            // failed checks after this one
    QString text;
    ResultIcon icon = ResultIcon::Critical;
};

// The state of one game, apart from any window. Only the three rules write it.
class Board
{
public:
    qint16 IconAt(int position) const { return m_iconAt[static_cast<std::size_t>(position)]; }
    int Attempts() const { return m_attempts; }
    int RightCount() const { return m_rightCount; }
    bool IsFresh() const { return m_isFresh; }

    void DealBoard(runtime::RandomSource &random);
    void MoveEntry(int target, int source);
    ScoreResult ScoreBoard();

private:
    std::array<qint16, BoxCount> m_iconAt{};
    int m_attempts = 0;
    int m_rightCount = 0;
    bool m_isFresh = false;
};
