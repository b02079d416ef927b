/*
 * Drives the main window through actions drawn by weight, using real mouse and key events through
 * the probe, and keeps the model in step with what each action should do. Wrappers around an
 * action set up what it should cause: expectDeal counts draws of the deal source and reads the new
 * tiles, expectCheck queues the message the model predicts, and expectEnd runs the application
 * loop until it exits. After each action, step compares the message boxes recorded by the recorder
 * with the queued ones and, while About is open, compares the main window with the snapshot taken
 * when it opened.
 */
#include "randomplayer.h"

#include "form1.h"
#include "formprobe.h"
#include "frmabout.h"
#include "invariants.h"
#include "messagerecorder.h"
#include "picturebox.h"
#include "playsources.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
constexpr qint64 Second = 1000;
constexpr qint64 Hour = 3600 * Second;
constexpr qint64 Day = 24 * Hour;

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Enter: return QStringLiteral("keypad Enter");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_F2: return QStringLiteral("F2");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    default: return QStringLiteral("key %1").arg(key);
    }
}

QString pointText(QPoint point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}
} // namespace

RandomPlayer::RandomPlayer(FormProbe &probe, PlayModel &model, SettableClock &clock, const SeededRandom &dealSource,
                           MessageRecorder &messages, quint32 seed)
    : m_probe(probe)
    , m_model(model)
    , m_clock(clock)
    , m_dealSource(dealSource)
    , m_messages(messages)
    , m_pick(seed)
{
}

QString RandomPlayer::step(QStringList &broken)
{
    struct Action
    {
        int weight;
        QString (RandomPlayer::*perform)(QStringList &);
    };
    const bool about = m_model.aboutOpen();
    // Deals are rarer during a game, so that games are played through to the end.
    const bool inGame = m_model.checkEnabled();
    // Weights add up to 91 outside a game with About closed and to 100 during one; an open About
    // adds 13 more and makes closeAbout the likeliest single action.
    const Action actions[] = {
        {26, &RandomPlayer::drag},
        {10, &RandomPlayer::dragAnywhere},
        {inGame ? 30 : 10, &RandomPlayer::dragTowardsTheSolution},
        {4, &RandomPlayer::dragWithAKeyBetween},
        {inGame ? 1 : 12, &RandomPlayer::deal},
        {7, &RandomPlayer::clickButton},
        {10, &RandomPlayer::pressKey},
        {4, &RandomPlayer::toggleSetting},
        {6, &RandomPlayer::tick},
        {2, &RandomPlayer::openAbout},
        {about ? 12 : 0, &RandomPlayer::closeAbout},
        {about ? 1 : 0, &RandomPlayer::closeMainWindowWhileAboutIsOpen},
    };
    int total = 0;
    for (const Action &action : actions)
        total += action.weight;
    // A number in [0, total) is walked down the list: during a game, 40 becomes 14 after drag and
    // 4 after dragAnywhere, which is below 30, so dragTowardsTheSolution runs.
    int drawn = pick(total);
    QString done;
    for (const Action &action : actions) {
        if (drawn < action.weight) {
            done = (this->*action.perform)(broken);
            break;
        }
        drawn -= action.weight;
    }

    // The messages this action was to show, and no others.
    const std::vector<ShownMessage> &shownMessages = m_messages.shown;
    bool same = shownMessages.size() == m_expected.size();
    for (std::size_t i = 0; same && i < shownMessages.size(); ++i) {
        // Order counts, and each message must also carry the result title and the main window as
        // parent.
        same = shownMessages[i].text == m_expected[i].text && shownMessages[i].icon == m_expected[i].icon
               && shownMessages[i].title == QStringLiteral("Резултат") && shownMessages[i].parent == &m_probe.form();
    }
    if (!same) {
        QStringList shown;
        for (const ShownMessage &message : shownMessages)
            shown << QStringLiteral("\"%1\" (%2, \"%3\")").arg(message.text).arg(int(message.icon)).arg(message.title);
        QStringList expected;
        for (const ExpectedMessage &message : m_expected)
            expected << QStringLiteral("\"%1\" (%2)").arg(message.text).arg(int(message.icon));
        broken << QStringLiteral("messages shown: [%1], expected: [%2]").arg(shown.join(u", "), expected.join(u", "));
    }
    // Both lists are emptied on every step, so each action is judged only by its own messages.
    m_messages.shown.clear();
    m_expected.clear();

    // While the About window is open nothing changes in the main window but the clock.
    if (m_model.aboutOpen()) {
        const QStringList now = formSnapshot(m_probe);
        for (int i = 0; i < now.size(); ++i) {
            if (now[i] != m_snapshotWhileAbout.value(i))
                broken << QStringLiteral("changed while the About window is open: %1 (was %2)")
                              .arg(now[i], m_snapshotWhileAbout.value(i));
        }
    }
    return done;
}

// ---- where things are

QPoint RandomPlayer::pointInBox(int box)
{
    // Numbers from BoxCount up stand for the hidden Pic boxes, counted from 0.
    const QWidget *widget = box < BoxCount ? static_cast<QWidget *>(m_probe.box(box))
                                           : static_cast<QWidget *>(m_probe.pic(box - BoxCount));
    const QRect rect = m_probe.rectInWindow(widget);
    // pick(width) gives 0 to width - 1, so the point always lies inside the box's rectangle.
    return rect.topLeft() + QPoint(pick(rect.width()), pick(rect.height()));
}

QPoint RandomPlayer::pointAnywhere()
{
    // Over the menu bar, the background, the buttons, the clock label, the boxes
    // and beyond every edge of the window.
    const int margin = 80;
    const QSize size = m_probe.form().size();
    // With a width of 400, pick(560) - 80 gives x from -80 to 479, so points fall beyond each edge
    // as well.
    QPoint point(pick(size.width() + 2 * margin) - margin, pick(size.height() + 2 * margin) - margin);
    if (point.isNull())
        point = QPoint(-1, -1); // the test library reads (0, 0) as the window's centre
    return point;
}

int RandomPlayer::shownBoxAt(QPoint windowPoint) const
{
    for (int p = 0; p < BoxCount; ++p) {
        // Only boxes the model says are shown can be hit; the first one in index order that holds
        // the point wins.
        if (m_model.boxVisible(p) && m_probe.rectInWindow(m_probe.box(p)).contains(windowPoint))
            return p;
    }
    return -1;
}

QWindow *RandomPlayer::activeWindow() const
{
    // Where the window system sends the keys: the About window while it is open.
    if (m_model.aboutOpen()) {
        if (frmAbout *about = FormProbe::aboutWindow())
            return about->windowHandle();
    }
    return m_probe.mainWindowHandle();
}

// ---- what an action is meant to do

void RandomPlayer::expectDeal(const std::function<void()> &act, QStringList &broken)
{
    const qint64 drawsBefore = m_dealSource.draws();
    act();
    // A deal draws at least one number per tile, so fewer new draws than TileCount mean no deal.
    if (m_dealSource.draws() < drawsBefore + TileCount) {
        broken << QStringLiteral("no deal took place");
        return;
    }
    // A deal is an order of all fifteen icons in the tiles, every slot shown and empty.
    std::array<int, TileCount> tiles{};
    std::array<bool, TileCount> seen{};
    for (int i = 0; i < TileCount; ++i) {
        const int icon = m_probe.iconShownIn(i);
        tiles[static_cast<std::size_t>(i)] = icon;
        if (icon < 0 || seen[static_cast<std::size_t>(icon)])
            broken << QStringLiteral("the deal put icon %1 into tile %2 (twice or none)").arg(icon).arg(i);
        else
            seen[static_cast<std::size_t>(icon)] = true;
    }
    // The model takes the tiles as read even when some were reported broken, and starts its clock
    // at the test clock's time.
    m_model.deal(tiles, m_clock.msecs());
}

void RandomPlayer::expectCheck(const std::function<void()> &act)
{
    // The model predicts from its state before the press, and the message is queued before act,
    // since the recorder notes the box during the press.
    m_expected.push_back(m_model.check());
    act();
}

void RandomPlayer::expectEnd(const std::function<void()> &act, QStringList &broken)
{
    // The program ends at once: the application's loop returns with status 0.
    QTimer::singleShot(0, qApp, act);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-99); });
    watchdog.start(3000);
    const int status = QApplication::exec();
    if (status != 0)
        broken << QStringLiteral("the program did not end (status %1)").arg(status);
}

void RandomPlayer::pressButton(const char *name, const std::function<void()> &press, QStringList &broken)
{
    if (m_model.aboutOpen()) {
        // No effect is expected; the snapshot comparison in step notices if the main window
        // changed anyway.
        press(); // the main window takes no input
        return;
    }
    const QByteArray button(name);
    // The check button makes a message only while a check is possible; the deal button always
    // deals, and any other name is taken as the end button.
    if (button == "Command1") {
        if (m_model.checkEnabled())
            expectCheck(press);
        else
            press();
    } else if (button == "Command2") {
        expectDeal(press, broken);
    } else {
        expectEnd(press, broken);
    }
}

void RandomPlayer::keyToActiveWindow(int key, QStringList &broken)
{
    QWindow *window = activeWindow();
    const auto send = [this, window, key] { m_probe.key(window, key); };
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m_model.aboutOpen()) {
        // While About is open every key goes to it, and none reaches the main window.
        send();
        // Its OK button is pressed by Enter and by Esc alike.
        if (enter || key == Qt::Key_Escape)
            waitForAboutToClose(broken);
        return;
    }
    if (key == Qt::Key_F2) {
        expectDeal(send, broken);
    } else if (enter) {
        // Enter presses the default button, wherever the focus is.
        pressButton(m_model.checkEnabled() ? "Command1" : "Command2", send, broken);
    } else {
        send(); // Tab moves the focus, Esc does nothing here
    }
}

void RandomPlayer::waitForAboutToClose(QStringList &broken)
{
    // The model marks About closed even after a timeout, so later steps do not wait for it again.
    if (!QTest::qWaitFor([] { return FormProbe::aboutWindow() == nullptr; }, 3000))
        broken << QStringLiteral("the About window did not close");
    m_model.setAboutOpen(false);
    if (!QTest::qWaitForWindowActive(&m_probe.form(), 3000))
        broken << QStringLiteral("the main window did not become active again");
}

// ---- the actions

QString RandomPlayer::drag(QStringList &broken)
{
    // Between any two boxes: tiles, slots shown or hidden, the hidden Pic boxes, the same one.
    const int from = pick(BoxCount + TileCount);
    // One drag in ten starts and ends on the same box; source numbers reach into the Pic boxes.
    const int to = chance(10) ? from : pick(BoxCount + TileCount);
    return dragBetween(pointInBox(from), pointInBox(to), broken);
}

QString RandomPlayer::dragAnywhere(QStringList &broken)
{
    return dragBetween(pointInBox(pick(BoxCount)), pointAnywhere(), broken);
}

QString RandomPlayer::dragTowardsTheSolution(QStringList &broken)
{
    // A box that shows a picture, mostly onto its own slot, else onto some empty box.
    std::vector<int> filled;
    std::vector<int> empty;
    for (int p = 0; p < BoxCount; ++p) {
        if (!m_model.boxVisible(p))
            continue;
        (m_model.shownIn(p) >= 0 ? filled : empty).push_back(p);
    }
    if (filled.empty() || empty.empty())
        return drag(broken);
    const int from = pickFrom(filled);
    int to = pickFrom(empty);
    if (chance(75))
        to = FirstSlot + m_model.shownIn(from);
    return dragBetween(pointInBox(from), pointInBox(to), broken);
}

QString RandomPlayer::dragWithAKeyBetween(QStringList &broken)
{
    static const int keys[] = {Qt::Key_Return, Qt::Key_F2, Qt::Key_Tab, Qt::Key_Escape};
    return dragBetween(pointInBox(pick(BoxCount)), chance(50) ? pointInBox(pick(BoxCount)) : pointAnywhere(), broken,
                       keys[pick(4)]);
}

QString RandomPlayer::dragBetween(QPoint from, QPoint to, QStringList &broken, int keyBetween)
{
    // While About is open no drag can start, as the main window takes no input.
    const int source = m_model.aboutOpen() ? -1 : shownBoxAt(from);
    bool dragging = source >= 0;
    m_probe.press(from);
    // The pointer stops half way, where the key may be pressed.
    m_probe.move((from + to) / 2);
    QString between;
    if (keyBetween) {
        between = QStringLiteral(", %1 on the way").arg(keyName(keyBetween));
        // A check adds to the queued messages and a deal adds draws, so either change shows one
        // took place during the drag.
        const std::size_t checksBefore = m_expected.size();
        const qint64 drawsBefore = m_dealSource.draws();
        keyToActiveWindow(keyBetween, broken);
        // A deal or a check ends the drag: the pictures are dealt anew, or the
        // check's message box takes the mouse.
        if (m_expected.size() != checksBefore || m_dealSource.draws() != drawsBefore)
            dragging = false;
    }
    m_probe.move(to);
    m_probe.release(to);
    const int target = shownBoxAt(to);
    // The model moves a picture only when the drag began on a shown box that is still shown and
    // ends on a shown box; anything else leaves the model as it was.
    if (dragging && target >= 0 && m_model.boxVisible(source))
        m_model.drop(target, source);
    return QStringLiteral("drag from %1 (box %2) to %3 (box %4)%5")
        .arg(pointText(from))
        .arg(source)
        .arg(pointText(to))
        .arg(target)
        .arg(between);
}

QString RandomPlayer::deal(QStringList &broken)
{
    static const char *const ways[] = {"F2", "the menu item", "the menu action", "the button"};
    const int way = pick(4);
    // Way 0 still runs below, since keyToActiveWindow sends F2 to About; the action trigger would
    // bypass the disabled window, so it becomes a menu click.
    if (m_model.aboutOpen() && way != 0) {
        // Real input only: the main window is disabled and takes none.
        if (way == 3)
            m_probe.click(m_probe.button("Command2"));
        else
            m_probe.clickMenu(0);
        return QStringLiteral("deal by %1 while the About window is open").arg(QLatin1String(ways[way]));
    }
    switch (way) {
    case 0:
        keyToActiveWindow(Qt::Key_F2, broken);
        break;
    case 1:
        expectDeal([this, &broken] {
            if (!m_probe.clickMenu(0, m_probe.action("mnuNew")))
                broken << QStringLiteral("the menu did not open or close");
        }, broken);
        break;
    case 2:
        expectDeal([this] { m_probe.action("mnuNew")->trigger(); }, broken);
        break;
    default:
        pressButton("Command2", [this] { m_probe.click(m_probe.button("Command2")); }, broken);
        break;
    }
    return QStringLiteral("deal by %1").arg(QLatin1String(ways[way]));
}

QString RandomPlayer::clickButton(QStringList &broken)
{
    // Mostly the check; now and then the button that ends the program.
    const char *name = chance(97) ? "Command1" : "Command3";
    pressButton(name, [this, name] { m_probe.click(m_probe.button(name)); }, broken);
    return QStringLiteral("click %1").arg(QLatin1String(name));
}

QString RandomPlayer::pressKey(QStringList &broken)
{
    static const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_F2};
    // During a game, nine draws in ten leave out F2, the last key, so keys rarely deal; Tab is
    // listed twice and comes up twice as often.
    const int key = keys[pick(m_model.checkEnabled() && chance(90) ? 5 : 6)];
    if (m_model.aboutOpen() && chance(20)) {
        // Keys that reach the disabled main window anyway do nothing there.
        m_probe.key(m_probe.mainWindowHandle(), key);
        return QStringLiteral("%1 to the main window while the About window is open").arg(keyName(key));
    }
    keyToActiveWindow(key, broken);
    return QStringLiteral("key %1").arg(keyName(key));
}

QString RandomPlayer::toggleSetting(QStringList &broken)
{
    const bool hints = chance(50);
    QAction *item = m_probe.action(hints ? "mnuN1" : "mnuN2");
    const QString what = hints ? QStringLiteral("hints") : QStringLiteral("time");
    if (m_model.aboutOpen()) {
        // The model is not toggled, since the menu of the disabled window should not open.
        m_probe.clickMenu(1);
        return QStringLiteral("%1 setting while the About window is open").arg(what);
    }
    const bool byMenu = chance(50);
    if (byMenu) {
        if (!m_probe.clickMenu(1, item))
            broken << QStringLiteral("the menu did not open or close");
    } else {
        item->trigger();
    }
    // The model toggles even when the menu was reported broken, as the action was meant to change
    // the setting.
    if (hints)
        m_model.toggleHints();
    else
        m_model.toggleTime();
    return QStringLiteral("toggle %1 by %2").arg(what, byMenu ? QStringLiteral("the menu") : QStringLiteral("the action"));
}

QString RandomPlayer::tick(QStringList &)
{
    // The clock goes forward or back, by seconds, hours or days.
    static const qint64 scales[] = {5 * Second, 3 * Hour, 3 * Day};
    const qint64 scale = scales[pick(3)];
    // The change is spread evenly from -scale to scale: for 5 seconds, bounded(10001) gives 0 to
    // 10000, less 5000.
    const qint64 delta = static_cast<qint64>(m_pick.bounded(2 * scale + 1)) - scale;
    m_clock.advance(delta);
    // The window's tick is called at once, and the model then writes the same caption from the new
    // time.
    m_probe.form().ShowElapsed();
    m_model.tick(m_clock.msecs());
    return QStringLiteral("clock moved by %1 ms, tick").arg(delta);
}

QString RandomPlayer::openAbout(QStringList &broken)
{
    const bool byMenu = chance(60);
    if (m_model.aboutOpen()) {
        // Nothing is expected; the snapshot in step shows if anything changed.
        m_probe.clickMenu(2); // the main window's menu bar takes no click now
        return QStringLiteral("About menu while the About window is open");
    }
    if (byMenu)
        m_probe.clickMenu(2);
    else
        m_probe.action("mnuAbout")->trigger();
    // The About window is looked for right after the trigger, with no wait.
    frmAbout *about = FormProbe::aboutWindow();
    if (!about) {
        broken << QStringLiteral("the About window did not open");
        return QStringLiteral("open About");
    }
    m_model.setAboutOpen(true);
    if (!QTest::qWaitForWindowActive(about, 3000))
        broken << QStringLiteral("the About window did not become active");
    // The snapshot is taken only once About is active, and step compares each later action with
    // it.
    m_snapshotWhileAbout = formSnapshot(m_probe);
    return QStringLiteral("open About by %1").arg(byMenu ? QStringLiteral("the menu") : QStringLiteral("the action"));
}

QString RandomPlayer::closeAbout(QStringList &broken)
{
    frmAbout *about = FormProbe::aboutWindow();
    // With no About window, nothing is done and the description is empty.
    if (!about)
        return QString();
    static const char *const ways[] = {"OK", "Enter", "keypad Enter", "Esc", "the close box", "Tab, then Enter"};
    const int way = pick(6);
    switch (way) {
    case 0:
        m_probe.click(about->findChild<QPushButton *>(QStringLiteral("cmdOK")));
        break;
    case 1:
        m_probe.key(about->windowHandle(), Qt::Key_Return);
        break;
    case 2:
        m_probe.key(about->windowHandle(), Qt::Key_Enter);
        break;
    case 3:
        m_probe.key(about->windowHandle(), Qt::Key_Escape);
        break;
    case 4:
        // The close box is the window handle's close, with no mouse event.
        about->windowHandle()->close();
        break;
    default:
        m_probe.key(about->windowHandle(), Qt::Key_Tab);
        m_probe.key(about->windowHandle(), Qt::Key_Return);
        break;
    }
    waitForAboutToClose(broken);
    return QStringLiteral("close About by %1").arg(QLatin1String(ways[way]));
}

QString RandomPlayer::closeMainWindowWhileAboutIsOpen(QStringList &)
{
    // The model is left unchanged; whether the main window stayed is judged by the invariants
    // after the step.
    m_probe.mainWindowHandle()->close();
    return QStringLiteral("close box of the main window while the About window is open");
}
