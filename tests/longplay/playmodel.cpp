/*
 * Keeps the expected state of the board, the settings and the clock caption, changed only by the
 * test's own actions. deal resets the board from the tiles read off the window, drop and check
 * change it as the window should, and toggleTime and tick handle the clock. deal and tick also
 * keep the list of start times that a tick of the window's own timer could use, so allowedCaptions
 * can list every caption the clock label may show.
 */
#include "playmodel.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr qint64 MsecsPerDay = 24LL * 3600 * 1000;
}

PlayModel::PlayModel()
{
    // Every position starts with no icon, and the start before any deal, 0, is already one that a
    // real tick may use.
    m_shown.fill(-1);
    m_startsSinceTick.push_back(m_startMsecs);
}

bool PlayModel::boxVisible(int position) const
{
    if (position < FirstSlot)
        return true;
    return m_dealt && !slotHidden(position);
}

QString PlayModel::elapsedText(qint64 msecs)
{
    // Negative times count by their size, and whole days drop out: 90061000 ms % 86400000 is
    // 3661000, or 3661 seconds, which gives "01:01:01".
    const qint64 seconds = std::llabs(msecs) % MsecsPerDay / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::vector<QString> PlayModel::allowedCaptions(qint64 nowMsecs) const
{
    std::vector<QString> captions{m_caption};
    // The clock moves only with the test's own ticks, so a tick of the real timer in
    // between writes the time since one of the starts taken since the last of them.
    for (qint64 start : m_startsSinceTick)
        captions.push_back(elapsedText(nowMsecs - start));
    return captions;
}

void PlayModel::deal(const std::array<int, TileCount> &tiles, qint64 nowMsecs)
{
    m_shown.fill(-1);
    // Only the first TileCount positions, the tiles, get icons; every slot is left at -1.
    std::copy(tiles.begin(), tiles.end(), m_shown.begin());
    m_hiddenSlots.clear();
    m_dealt = true;
    // A new deal starts a fresh count of failed checks, so the next success is judged from the
    // first try again.
    m_solved = false;
    m_failedChecks = 0;
    m_startMsecs = nowMsecs;
    m_startsSinceTick.push_back(nowMsecs);
    m_clockShown = m_timeOn;
    if (m_timeOn)
        m_caption = QStringLiteral("00:00:00");
}

void PlayModel::drop(int target, int source)
{
    int &t = shownAt(target);
    int &s = shownAt(source);
    if (t != -1)
        return; // a box that shows a picture takes no other
    const int moved = s;
    s = -1;
    t = moved; // onto itself: an empty box stays empty
}

ExpectedMessage PlayModel::check()
{
    int right = 0;
    for (int k = 0; k < TileCount; ++k) {
        // A slot is right when it shows the icon of its own index; it stays hidden through later
        // checks, since only deal clears the set.
        if (shownIn(FirstSlot + k) == k) {
            m_hiddenSlots.insert(FirstSlot + k);
            ++right;
        }
    }
    if (right < TileCount) {
        ++m_failedChecks;
        return {QStringLiteral("Имате  %1  грешни или непопълнени полета!  Направете  корекция.").arg(TileCount - right),
                runtime::MessageIcon::Critical};
    }
    m_solved = true;
    m_clockShown = false;
    if (m_failedChecks == 0)
        return {QStringLiteral("Справихте се отлично от 1-и опит!!!"), runtime::MessageIcon::Information};
    // The number is the try that succeeded: two failed checks and then a success give "3-и опит".
    return {QStringLiteral("Справихте се от %1-и опит.").arg(m_failedChecks + 1), runtime::MessageIcon::Information};
}

void PlayModel::toggleTime()
{
    m_timeOn = !m_timeOn;
    m_clockShown = m_timeOn;
}

void PlayModel::tick(qint64 nowMsecs)
{
    m_caption = elapsedText(nowMsecs - m_startMsecs);
    m_startsSinceTick.assign(1, m_startMsecs);
}
