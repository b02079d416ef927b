#pragma once

// What must hold in the main window, kept by the test from the actions it performs
// rather than read back from the window.

#include "boardlayout.h"
#include "messageicon.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <set>
#include <vector>

struct ExpectedMessage
{
    QString text;
    runtime::MessageIcon icon = runtime::MessageIcon::Critical;
};

class PlayModel
{
public:
    PlayModel();

    // Icon shown by a board position, -1 for none.
    int shownIn(int position) const { return m_shown[static_cast<std::size_t>(position)]; }
    bool dealt() const { return m_dealt; }
    bool solved() const { return m_solved; }
    int failedChecks() const { return m_failedChecks; }
    bool hintsOn() const { return m_hintsOn; }
    bool timeOn() const { return m_timeOn; }
    bool clockShown() const { return m_clockShown; }
    bool aboutOpen() const { return m_aboutOpen; }
    bool checkEnabled() const { return m_dealt && !m_solved; }
    bool slotHidden(int position) const { return m_hiddenSlots.count(position) != 0; }
    bool boxVisible(int position) const;
    // Captions the clock label may show: the last one set, or what a tick of the
    // window's own timer would write since.
    std::vector<QString> allowedCaptions(qint64 nowMsecs) const;

    // The deal's order is random: the test reads it from the tiles once it has
    // seen that it is an order of all fifteen icons.
    void deal(const std::array<int, TileCount> &tiles, qint64 nowMsecs);
    void drop(int target, int source);
    ExpectedMessage check();
    void toggleHints() { m_hintsOn = !m_hintsOn; }
    void toggleTime();
    void tick(qint64 nowMsecs);
    void setAboutOpen(bool open) { m_aboutOpen = open; }

    static QString elapsedText(qint64 msecs);

private:
    int &shownAt(int position) { return m_shown[static_cast<std::size_t>(position)]; }

    std::array<int, BoxCount> m_shown{};
    std::set<int> m_hiddenSlots; // right slots hidden by checks since the deal
    bool m_dealt = false;
    bool m_solved = false;
    int m_failedChecks = 0;
    bool m_hintsOn = false;
    bool m_timeOn = true;
    bool m_clockShown = false;
    bool m_aboutOpen = false;
    QString m_caption = QStringLiteral("00:00:00");
    qint64 m_startMsecs = 0;               // the empty date-time until the first deal
    std::vector<qint64> m_startsSinceTick; // starts a tick of the window's timer may have used
};
