#include "board.h"

#include "numbertext.h"
#include "randomsource.h"

#include <limits>

namespace {
// The icon number drawn from one random number: the product of a single and 15
// is exact in double precision, and r < 1 keeps its floor within 0 to 14.
qint16 drawIcon(runtime::RandomSource &random)
{
    const float r = random.next();
    return runtime::integerPart(static_cast<double>(r) * 15.0);
}
} // namespace

void Board::DealBoard(runtime::RandomSource &random)
{
    m_rightCount = 0;
    m_attempts = 0;

    m_iconAt[0] = drawIcon(random);
    for (std::size_t i = 1; i < TileCount; ++i) {
        do {
            m_iconAt[i] = drawIcon(random);
            m_isFresh = true;
            for (std::size_t j = 0; j < i; ++j) {
                if (m_iconAt[i] == m_iconAt[j])
                    m_isFresh = false;
            }
        } while (!m_isFresh);
    }

    for (std::size_t i = FirstSlot; i < BoxCount; ++i)
        m_iconAt[i] = -1;
}

void Board::MoveEntry(int target, int source)
{
    const qint16 moved = entry(source);
    entry(target) = moved;
    // Last, so that a move onto itself leaves the box empty.
    entry(source) = -1;
}

ScoreResult Board::ScoreBoard()
{
    ScoreResult result;

    m_rightCount = 0;
    for (int k = 0; k < TileCount; ++k) {
        const int slot = FirstSlot + k;
        if (IconAt(slot) == k) {
            result.rightSlots.push_back(slot);
            ++m_rightCount;
        }
    }
    result.rightCount = m_rightCount;
    result.solved = m_rightCount == TileCount;

    if (!result.solved) {
        // Stops one short of the largest int so that a later success can still
        // name its attempt number: the count never wraps to a negative number.
        if (m_attempts < std::numeric_limits<int>::max() - 1)
            ++m_attempts;
        result.text = QStringLiteral("Имате ") + runtime::signedNumberText(TileCount - m_rightCount)
                      + QStringLiteral("  грешни или непопълнени полета!  Направете  корекция.");
        result.icon = runtime::MessageIcon::Critical;
    } else if (m_attempts == 0) {
        result.text = QStringLiteral("Справихте се отлично от 1-и опит!!!");
        result.icon = runtime::MessageIcon::Information;
    } else {
        result.text = QStringLiteral("Справихте се от ") + runtime::plainNumberText(qint64{m_attempts} + 1)
                      + QStringLiteral("-и опит.");
        result.icon = runtime::MessageIcon::Information;
    }

    result.attempts = m_attempts;
    return result;
}
