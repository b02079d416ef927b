#pragma once

// Plays the main window at random with real mouse events and keys, and keeps the
// model of what must hold in step with what each action is meant to do.

#include "playmodel.h"

#include <QPoint>
#include <QRandomGenerator>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

class FormProbe;
class MessageRecorder;
class QWindow;
class SeededRandom;
class SettableClock;

class RandomPlayer
{
public:
    RandomPlayer(FormProbe &probe, PlayModel &model, SettableClock &clock, const SeededRandom &dealSource,
                 MessageRecorder &messages, quint32 seed);
    RandomPlayer(const RandomPlayer &) = delete;
    RandomPlayer &operator=(const RandomPlayer &) = delete;

    // Performs one action drawn at random and tells what it was; what went wrong in
    // the action itself (a message not shown, a window that did not open) goes to `broken`.
    QString step(QStringList &broken);

private:
    QString drag(QStringList &broken);
    QString dragAnywhere(QStringList &broken);
    QString dragTowardsTheSolution(QStringList &broken);
    QString dragWithAKeyBetween(QStringList &broken);
    QString dragBetween(QPoint from, QPoint to, QStringList &broken, int keyBetween = 0);
    QString deal(QStringList &broken);
    QString clickButton(QStringList &broken);
    QString pressKey(QStringList &broken);
    QString toggleSetting(QStringList &broken);
    QString tick(QStringList &broken);
    QString openAbout(QStringList &broken);
    QString closeAbout(QStringList &broken);
    QString closeMainWindowWhileAboutIsOpen(QStringList &broken);

    // What a key does, sent where the window system would send it.
    void keyToActiveWindow(int key, QStringList &broken);
    void pressButton(const char *name, const std::function<void()> &press, QStringList &broken);
    void expectDeal(const std::function<void()> &act, QStringList &broken);
    void expectCheck(const std::function<void()> &act);
    void expectEnd(const std::function<void()> &act, QStringList &broken);
    void waitForAboutToClose(QStringList &broken);

    QPoint pointInBox(int box); // 0-29 the board, 30-44 the hidden Pic boxes
    QPoint pointAnywhere();     // in or around the main window
    int shownBoxAt(QPoint windowPoint) const;
    QWindow *activeWindow() const;
    bool chance(int percent) { return static_cast<int>(m_pick.bounded(100)) < percent; }
    int pick(int bound) { return static_cast<int>(m_pick.bounded(bound)); }
    int pickFrom(const std::vector<int> &choices)
    {
        return choices[static_cast<std::size_t>(pick(static_cast<int>(choices.size())))];
    }

    FormProbe &m_probe;
    PlayModel &m_model;
    SettableClock &m_clock;
    const SeededRandom &m_dealSource;
    MessageRecorder &m_messages; // every message box is answered at once, as a player pressing OK would
    QRandomGenerator m_pick;
    std::vector<ExpectedMessage> m_expected;
    QStringList m_snapshotWhileAbout;
};
