/*
 * Holds one game's state apart from any window: an icon number for each board position, -1 for an
 * empty box, plus the failed-check count and right count that DealBoard, MoveEntry and ScoreBoard
 * update.
 */
#pragma once

#include "boardlayout.h"
#include "scoreresult.h"

#include <QtGlobal>
#include <array>
#include <cstddef>

namespace runtime { class RandomSource; }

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
    // Gives the rules write access; std::array indexing checks nothing, so position must lie in 0
    // to 29.
    qint16 &entry(int position) { return m_iconAt[static_cast<std::size_t>(position)]; }

    std::array<qint16, BoxCount> m_iconAt{};
    int m_attempts = 0;
    int m_rightCount = 0;
    // Holds the repeat flag of DealBoard's redraw loop, so it is true after any finished deal.
    bool m_isFresh = false;
};
