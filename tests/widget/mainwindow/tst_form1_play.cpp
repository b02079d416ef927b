// Moving pictures by drag and drop, and checking the arrangement, with real mouse and keys.

#include "formfixture.h"
#include "pictures.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

namespace {
// How the board stands when the player asks for the check that a row judges.
enum class Arrangement { NothingPlaced, AllButOne, AllRight, AllRightAtTheThirdAttempt };
// How a drag ends without its button going up over the window.
enum class BreakOff { AnotherWindowActive, ReleasedElsewhere };
} // namespace
// QtTest data columns and QFETCH need their types registered as metatypes, so both enums are
// declared here before any row uses them.
Q_DECLARE_METATYPE(Arrangement)
Q_DECLARE_METATYPE(BreakOff)

class Form1PlayTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each slot without the suffix once for every row that its `_data` partner adds,
    // fetching that row's columns with QFETCH.
    void drops_data();
    void drops();
    void dragOutlineFollowsThePointer();
    void onlyThePrimaryButtonDrags();
    void aDragBrokenOffChangesNothing_data();
    void aDragBrokenOffChangesNothing();
    void aMenuOpenedFromTheKeyboardEndsADrag_data();
    void aMenuOpenedFromTheKeyboardEndsADrag();
    void beforeTheFirstDealOnlyTilesTakePart();
    void slotHiddenByACheckTakesNoPart();
    void anySequenceKeepsPicturesAndEntriesInStep();

    void checks_data();
    void checks();
    void slotThatLostItsIconBeforeTheCheck();
    void twoFailedChecksInARow();
    void theRealMessageBox();
    void failedChecksPastTheTwoByteLimit();
    void aDealEndsADragInProgress_data();
    void aDealEndsADragInProgress();

private:
    // Checks the invariant that every test returns to: pictures, board entries and box sizes
    // agree, and no icon is lost or doubled.
    static void verifyOneHolderPerPicture(FormFixture &f);
    static void solveAll(FormFixture &f);
};

// Each icon picture is in exactly one box, whose entry is its icon; every other box is empty with entry -1.
void Form1PlayTest::verifyOneHolderPerPicture(FormFixture &f)
{
    // Counts, for each icon, how many boxes show it; boxes that show nothing (-1) are left out of
    // the count.
    std::map<int, int> holders;
    for (int p = 0; p < BoxCount; ++p) {
        const int icon = f.iconShownIn(p);
        // Going by the failure text, -2 from iconShownIn marks a picture that is none of the icon
        // pictures.
        QVERIFY2(icon != -2, "a box shows a picture that is no icon picture");
        // QCOMPARE needs both sides of one type, so the shown icon is narrowed to qint16 to meet
        // the board entry; a box showing nothing must have entry -1.
        QCOMPARE(f.window().board().IconAt(p), qint16(icon));
        // Moving pictures must never resize a box; each stays 55 by 55.
        QCOMPARE(f.box(p)->size(), QSize(55, 55));
        if (icon >= 0)
            ++holders[icon];
    }
    // With IconCount different icons in the map and each counted once below, every icon is on view
    // in exactly one box.
    QCOMPARE(holders.size(), std::size_t(IconCount));
    for (const auto &[icon, count] : holders)
        QCOMPARE(count, 1);
}

// Puts every tile's picture on its own slot, reading the target from the board entry. It expects
// each tile to hold a picture, as after a fresh deal.
void Form1PlayTest::solveAll(FormFixture &f)
{
    // Tile i's entry is the icon it shows, so FirstSlot plus that entry is the slot where that
    // icon belongs.
    for (int i = 0; i < TileCount; ++i)
        f.drag(i, FirstSlot + f.window().board().IconAt(i));
}

// A step is "from>to", to being a board position or a named place of the window.
void Form1PlayTest::drops_data()
{
    // Steps are run in order, separated by spaces.
    QTest::addColumn<QString>("steps");
    // Boxes not named here are expected as dealt: tiles showing sampleOrder, slots empty.
    QTest::addColumn<QString>("changes"); // position=icon against the fresh deal
    // o(i) is, as text, the icon the deal puts on tile i: o(0) is "7", o(1) is "3".
    const auto o = [](int i) { return QString::number(sampleOrder()[static_cast<std::size_t>(i)]); };

    // Icon 7 moves to slot 20 and tile 0 is left empty.
    QTest::newRow("tile to an empty slot") << "0>20" << "20=" + o(0) + " 0=-1";
    // Moving the picture back restores the deal exactly, so nothing differs.
    QTest::newRow("slot back to an empty tile") << "0>20 20>0" << QString();
    // After the first step tile 0 is empty, so tile 1's icon 3 can land there, leaving tile 1
    // empty.
    QTest::newRow("tile to an empty tile") << "0>20 1>0" << "20=" + o(0) + " 0=" + o(1) + " 1=-1";
    QTest::newRow("slot to slot") << "0>20 20>29" << "29=" + o(0) + " 0=-1";
    // A filled box refuses the drop; both pictures stay put.
    QTest::newRow("onto a filled tile") << "0>1" << QString();
    // The second drop is refused because slot 20 is already full; only the first step shows.
    QTest::newRow("onto a filled slot") << "0>20 1>20" << "20=" + o(0) + " 0=-1";
    QTest::newRow("filled box onto itself") << "3>3" << QString();
    QTest::newRow("filled slot onto itself") << "0>20 20>20" << "20=" + o(0) + " 0=-1";
    // Tile 0 is empty after the first step, and dropping it on itself adds nothing.
    QTest::newRow("empty box onto itself") << "0>20 0>0" << "20=" + o(0) + " 0=-1";
    // Both slots are empty before any move, so there is nothing to carry.
    QTest::newRow("empty slot onto an empty slot") << "16>17" << QString();
    // An empty tile carries nothing, so slot 21 stays empty.
    QTest::newRow("empty tile onto an empty slot") << "0>20 0>21" << "20=" + o(0) + " 0=-1";
    // The named targets below are resolved to window points in drops.
    QTest::newRow("onto the background") << "0>background" << QString();
    QTest::newRow("onto a button") << "0>button" << QString();
    QTest::newRow("onto the clock label") << "0>label" << QString();
    QTest::newRow("onto the line") << "0>line" << QString();
    QTest::newRow("onto the menu bar") << "0>menubar" << QString();
    QTest::newRow("outside the window") << "0>outside" << QString();
    QTest::newRow("between two boxes") << "0>gap" << QString();
}

// Runs a row's steps with real drags, then builds the expected board and compares every box.
void Form1PlayTest::drops()
{
    QFETCH(QString, steps);
    QFETCH(QString, changes);
    FormFixture f;
    // F2 deals; before it the boxes hold no pictures, so every play test deals first.
    f.pressKey(Qt::Key_F2);
    QWidget *window = f.form.get();
    // Window points for the named targets, each found by mapping a point inside the widget to
    // window coordinates. For "gap", 70 pixels from box 0's left edge is past its 55-pixel width,
    // so it falls between boxes.
    const std::map<QString, QPoint> places{
        {QStringLiteral("background"), QPoint(300, 330)},
        {QStringLiteral("button"), f.button("Command3")->mapTo(window, QPoint(100, 14))},
        {QStringLiteral("label"), f.clockLabel()->mapTo(window, QPoint(50, 27))},
        {QStringLiteral("line"), f.clientArea()->mapTo(window, QPoint(300, 372))},
        {QStringLiteral("menubar"), QPoint(500, 5)},
        {QStringLiteral("outside"), QPoint(900, 300)},
        {QStringLiteral("gap"), f.box(0)->mapTo(window, QPoint(70, 27))},
    };
    // SkipEmptyParts makes an empty steps string run no steps at all.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char('>'));
        const int from = parts[0].toInt();
        bool isBox = false;
        // A number after '>' is a box position; anything else must be a key of places, and at()
        // throws on an unknown name.
        const int to = parts[1].toInt(&isBox);
        if (isBox)
            f.drag(from, to);
        else
            f.drag(from, places.at(parts[1]));
    }

    // Starts from the fresh deal and lets each "position=icon" change override one entry.
    std::map<int, int> expected;
    for (int i = 0; i < TileCount; ++i)
        expected[i] = sampleOrder()[static_cast<std::size_t>(i)];
    for (int p = FirstSlot; p < BoxCount; ++p)
        expected[p] = -1;
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = change.split(QLatin1Char('='));
        expected[parts[0].toInt()] = parts[1].toInt();
    }
    // Every box stays visible: drops never hide boxes, only checks do.
    for (int p = 0; p < BoxCount; ++p) {
        QCOMPARE(f.iconShownIn(p), expected[p]);
        QVERIFY(f.box(p)->isVisible());
    }
    verifyOneHolderPerPicture(f);
}

void Form1PlayTest::dragOutlineFollowsThePointer()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    // The outline is a child of the client area, found by object name, and stays hidden until a
    // drag starts.
    auto *outline = f.clientArea()->findChild<QWidget *>(QStringLiteral("DragOutline"));
    QVERIFY(outline);
    QVERIFY(outline->isHidden());

    QTest::mousePress(f.box(2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QVERIFY(outline->isVisible());
    // At the press the outline covers the source box exactly.
    QCOMPARE(outline->geometry(), f.box(2)->geometry());
    const QPoint to(400, 300);
    QTest::mouseMove(f.form.get(), to);
    // The outline keeps the grab point under the pointer: its top-left is the pointer's client
    // point minus the press offset (10, 12), at the box size.
    QCOMPARE(outline->geometry(), QRect(f.clientArea()->mapFrom(f.form.get(), to) - QPoint(10, 12), QSize(55, 55)));
    // The picture stays in its box until the drop.
    QCOMPARE(f.iconShownIn(2), sampleOrder()[2]);
    // The release ends the drag and hides the outline again.
    QTest::mouseRelease(f.form.get(), Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(outline->isHidden());
}

void Form1PlayTest::onlyThePrimaryButtonDrags()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    // Neither the right nor the middle button starts a drag, so slot 20 stays empty and tile 0
    // keeps icon 7 after each try.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(f.box(0), button);
        QTest::mouseMove(f.form.get(), f.centreInWindow(20));
        QTest::mouseRelease(f.form.get(), button, Qt::NoModifier, f.centreInWindow(20));
        QVERIFY(f.box(20)->picture().isNull());
        QCOMPARE(f.iconShownIn(0), sampleOrder()[0]);
    }
    // A second button pressed and let go during a drag does not end it.
    QTest::mousePress(f.box(0), Qt::LeftButton);
    QTest::mousePress(f.form.get(), Qt::RightButton, Qt::NoModifier, f.centreInWindow(21));
    QTest::mouseRelease(f.form.get(), Qt::RightButton, Qt::NoModifier, f.centreInWindow(21));
    // Only the left release drops, and at its own point: the picture lands on slot 20, not 21.
    QTest::mouseRelease(f.form.get(), Qt::LeftButton, Qt::NoModifier, f.centreInWindow(20));
    QCOMPARE(f.iconShownIn(20), sampleOrder()[0]);
    QVERIFY(f.box(21)->picture().isNull());
}

void Form1PlayTest::aDragBrokenOffChangesNothing_data()
{
    QTest::addColumn<BreakOff>("how");
    QTest::newRow("another window takes the focus") << BreakOff::AnotherWindowActive;
    QTest::newRow("the button goes up elsewhere") << BreakOff::ReleasedElsewhere;
}

void Form1PlayTest::aDragBrokenOffChangesNothing()
{
    // Either row breaks the drag off after the picture is over empty slot 20, then releases there;
    // nothing may drop.
    QFETCH(BreakOff, how);
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    QTest::mousePress(f.box(0), Qt::LeftButton);
    QTest::mouseMove(f.form.get(), f.centreInWindow(20));

    // Created in both rows but shown only in the first; it takes the activation away from the main
    // window.
    QWidget other;
    if (how == BreakOff::AnotherWindowActive) {
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The main window is made active again so the later release reaches it.
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    } else {
        // The pointer moves on with no button held: the release went to someone else.
        QMouseEvent move(QEvent::MouseMove, QPointF(f.centreInWindow(20)),
                         QPointF(f.form->mapToGlobal(f.centreInWindow(20))), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent directly as a move with no button held, as the window would see after the button
        // went up elsewhere.
        QApplication::sendEvent(f.form.get(), &move);
    }
    // A release arriving after the drag was broken off must not drop.
    QTest::mouseRelease(f.form.get(), Qt::LeftButton, Qt::NoModifier, f.centreInWindow(20));
    QVERIFY(f.box(20)->picture().isNull());
    QCOMPARE(f.iconShownIn(0), sampleOrder()[0]);
    QVERIFY(f.clientArea()->findChild<QWidget *>(QStringLiteral("DragOutline"))->isHidden());
    verifyOneHolderPerPicture(f);
}

void Form1PlayTest::aMenuOpenedFromTheKeyboardEndsADrag_data()
{
    // Chooses whether a menu is open at the release or is opened only afterwards.
    QTest::addColumn<bool>("menuOpenAtRelease");
    QTest::newRow("menu bar entered with Alt") << false;
    QTest::newRow("a menu opened from it") << true;
}

void Form1PlayTest::aMenuOpenedFromTheKeyboardEndsADrag()
{
    QFETCH(bool, menuOpenAtRelease);
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    // Same grab point as the fixture's drag, so the outline is visible over slot 20.
    QTest::mousePress(f.box(0), Qt::LeftButton, Qt::NoModifier, QPoint(20, 25));
    QTest::mouseMove(f.form.get(), f.centreInWindow(20));
    QWidget *outline = f.clientArea()->findChild<QWidget *>(QStringLiteral("DragOutline"));
    QVERIFY(outline->isVisible());

    // The left button still held, Alt enters the menu bar; Right and Down open "Настройки".
    f.pressKey(Qt::Key_Alt);
    // Alt takes the keyboard focus to the menu bar while the button is still held.
    QCOMPARE(QApplication::focusWidget(), f.window().menuBar());
    // Entering the menu bar ends the drag at once, outline and all.
    QVERIFY(outline->isHidden());
    // Right moves from the first top-level menu to the second, Down opens it; the popup appears
    // asynchronously, hence QTRY.
    const auto openSettings = [&] {
        f.pressKey(Qt::Key_Right);
        f.pressKey(Qt::Key_Down);
        QTRY_COMPARE(QApplication::activePopupWidget(), f.window().menuBar()->actions().at(1)->menu());
    };
    if (menuOpenAtRelease)
        openSettings();
    // Over the empty slot: no drop.
    QTest::mouseRelease(f.form.get(), Qt::LeftButton, Qt::NoModifier, f.centreInWindow(20));
    QVERIFY(f.box(20)->picture().isNull());
    QCOMPARE(f.iconShownIn(0), sampleOrder()[0]);
    verifyOneHolderPerPicture(f);
    // The other row opens the menu here, so both rows reach the click below with the menu open.
    if (!menuOpenAtRelease)
        openSettings();

    // The menu answers the mouse: a click on "подсказки" turns the hints on.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // Clicks the centre of the mnuN1 item inside the open menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f.action("mnuN1")).center());
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(f.action("mnuN1")->isChecked());
    // With hints on, the slots carry tool tips.
    QVERIFY(!f.box(FirstSlot)->toolTip().isEmpty());
    // And the board takes drags again.
    f.drag(0, 20);
    QCOMPARE(f.iconShownIn(20), sampleOrder()[0]);
}

void Form1PlayTest::beforeTheFirstDealOnlyTilesTakePart()
{
    // No deal yet: no pictures anywhere, and the entries start at 0.
    FormFixture f;
    // An empty tile dropped on itself ends with entry -1; on another, the entry moves along.
    f.drag(0, 0);
    QCOMPARE(f.window().board().IconAt(0), qint16(-1));
    // The -1 travels: tile 2 now reads -1, and tile 0 stays -1.
    f.drag(0, 2);
    QCOMPARE(f.window().board().IconAt(0), qint16(-1));
    QCOMPARE(f.window().board().IconAt(2), qint16(-1));
    // Tile 1's entry 0 moves onto tile 2 and tile 1 becomes -1; tile 3, untouched, is still 0.
    f.drag(1, 2);
    QCOMPARE(f.window().board().IconAt(1), qint16(-1));
    QCOMPARE(f.window().board().IconAt(2), qint16(0));
    QCOMPARE(f.window().board().IconAt(3), qint16(0));
    // Where a hidden slot lies, nothing takes the drop.
    f.drag(4, f.box(15)->mapTo(f.form.get(), QPoint(27, 27)));
    QCOMPARE(f.window().board().IconAt(4), qint16(0));
    QCOMPARE(f.window().board().IconAt(15), qint16(0));
    for (int p = 0; p < BoxCount; ++p)
        QVERIFY(f.box(p)->picture().isNull());
    // The first deal overwrites them all.
    f.pressKey(Qt::Key_F2);
    verifyOneHolderPerPicture(f);
}

void Form1PlayTest::slotHiddenByACheckTakesNoPart()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    // Tile 0 shows icon 7, so its right slot is FirstSlot + 7.
    const int rightSlot = FirstSlot + sampleOrder()[0];
    f.drag(0, rightSlot);
    // Return runs a check, which hides the slot just filled correctly.
    f.pressKey(Qt::Key_Return);
    QVERIFY(f.box(rightSlot)->isHidden());

    // Dropping a picture where it lies reaches nothing.
    const QPoint hiddenPlace = f.box(rightSlot)->mapTo(f.form.get(), QPoint(27, 27));
    // Tile 0 is empty after the first drag, so this drop carries nothing.
    f.drag(0, hiddenPlace); // the empty tile
    // Tile 1's picture must stay on tile 1: the hidden slot takes no drop.
    f.drag(1, hiddenPlace);
    QCOMPARE(f.iconShownIn(1), sampleOrder()[1]);
    // Nor can it be dragged from: a press on it starts nothing.
    QTest::mousePress(f.box(rightSlot), Qt::LeftButton);
    QTest::mouseRelease(f.form.get(), Qt::LeftButton, Qt::NoModifier, f.centreInWindow(0));
    QCOMPARE(f.iconShownIn(rightSlot), sampleOrder()[0]);
    QVERIFY(f.box(0)->picture().isNull());
    verifyOneHolderPerPicture(f);
}

void Form1PlayTest::anySequenceKeepsPicturesAndEntriesInStep()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    // A fixed seed replays the same 120 moves on every run, so a failure can be reproduced.
    QRandomGenerator pick(20240611);
    for (int step = 0; step < 120; ++step) {
        const int from = pick.bounded(BoxCount);
        const int to = pick.bounded(BoxCount);
        // Hidden slots take no part, so moves touching them are skipped.
        if (!f.box(from)->isVisible() || !f.box(to)->isVisible())
            continue;
        f.drag(from, to);
        // Steps 39, 79 and 119 run a check, hiding whatever slots are right at that moment.
        if (step % 40 == 39)
            f.pressKey(Qt::Key_Return); // a check now and then hides the right slots
        verifyOneHolderPerPicture(f);
        // A failed QCOMPARE inside the helper returns only from the helper; this notices it and
        // stops with the step and the move.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after step %1: %2 > %3").arg(step).arg(from).arg(to)));
    }
}

void Form1PlayTest::checks_data()
{
    QTest::addColumn<Arrangement>("arrangement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<runtime::MessageIcon>("icon");
    QTest::addColumn<int>("failedChecks");
    QTest::addColumn<int>("rightSlots");
    // Nothing placed: all 15 slots count as wrong, one failed check, no right slot.
    QTest::newRow("right after a deal") << Arrangement::NothingPlaced
                                        << QStringLiteral("Имате  15  грешни или непопълнени полета!  Направете  корекция.") << runtime::MessageIcon::Critical << 1 << 0;
    QTest::newRow("one slot empty") << Arrangement::AllButOne
                                    << QStringLiteral("Имате  1  грешни или непопълнени полета!  Направете  корекция.") << runtime::MessageIcon::Critical << 1 << 14;
    QTest::newRow("success at the first attempt") << Arrangement::AllRight
                                                  << QStringLiteral("Справихте се отлично от 1-и опит!!!") << runtime::MessageIcon::Information << 0 << 15;
    // Two failed checks come before the success, so Attempts ends at 2.
    QTest::newRow("success at the third attempt") << Arrangement::AllRightAtTheThirdAttempt
                                                  << QStringLiteral("Справихте се от 3-и опит.") << runtime::MessageIcon::Information << 2 << 15;
}

// The last check of each arrangement, as the player sees it while its message box stands
// open and once it is closed.
void Form1PlayTest::checks()
{
    QFETCH(Arrangement, arrangement);
    QFETCH(QString, text);
    QFETCH(runtime::MessageIcon, icon);
    QFETCH(int, failedChecks);
    QFETCH(int, rightSlots);
    FormFixture f;
    // The fixture records message boxes by default, so each check adds one entry here.
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    switch (arrangement) {
    case Arrangement::NothingPlaced:
        break;
    case Arrangement::AllButOne:
        // Starting at 1 leaves tile 0's slot empty: 14 right slots, one wrong.
        for (int i = 1; i < TileCount; ++i)
            f.dragToItsSlot(i);
        break;
    case Arrangement::AllRight:
        solveAll(f);
        break;
    // The first check fails with nothing placed; the second fails with one slot right, hiding it;
    // the check below then succeeds as the third.
    case Arrangement::AllRightAtTheThirdAttempt:
        f.pressKey(Qt::Key_Return);
        f.dragToItsSlot(0);
        f.pressKey(Qt::Key_Return);
        for (int i = 1; i < TileCount; ++i)
            f.dragToItsSlot(i);
        break;
    }
    // Checks made while arranging already added messages; the check below must add exactly one.
    const std::size_t earlierMessages = messages.shown.size();
    // Only a success shows the information icon.
    const bool solved = icon == runtime::MessageIcon::Information;

    // The slots that hold their own icon, and of them those still shown before this check.
    std::vector<int> right;
    std::vector<int> toHide;
    for (int p = FirstSlot; p < BoxCount; ++p) {
        if (f.iconShownIn(p) != p - FirstSlot)
            continue;
        right.push_back(p);
        if (f.box(p)->isVisible())
            toHide.push_back(p);
    }
    QCOMPARE(int(right.size()), rightSlots);

    // Records each slot's index as it is hidden, in order; returning false lets the event through
    // unchanged.
    struct HideWatcher : QObject
    {
        std::vector<int> hidden;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                hidden.push_back(static_cast<PictureBox *>(watched)->index());
            return false;
        }
    } watcher;
    // Only slots are watched; tiles are never hidden by a check.
    for (int p = FirstSlot; p < BoxCount; ++p)
        f.box(p)->installEventFilter(&watcher);

    // While the box stands open the right slots are already gone, their icons in view
    // on the background, and nothing of a success has happened yet.
    QStringList wrongWhileOpen;
    // The recorder calls this while the box is open; findings are gathered as text and checked
    // once the check returns.
    messages.whileOpen = [&] {
        // Both images go to one format so the comparison below is of pixels alone.
        const QImage shown = f.clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage background = Pictures::backgroundPicture().convertToFormat(QImage::Format_RGB32);
        for (int p = FirstSlot; p < BoxCount; ++p) {
            const bool isRight = std::find(right.begin(), right.end(), p) != right.end();
            if (f.box(p)->isVisible() == isRight)
                wrongWhileOpen << QStringLiteral("slot %1 %2").arg(p).arg(isRight ? "still shown" : "hidden");
            // A hidden right slot uncovers the background, which must show its icon in that slot's
            // rectangle.
            if (isRight && shown.copy(BoxTable::rect(p)) != background.copy(BoxTable::rect(p)))
                wrongWhileOpen << QStringLiteral("the background's icon %1 is not in view").arg(p - FirstSlot);
        }
        // The success ending (hidden clock, disabled Command1, Command2 as default) must not come
        // before the box closes.
        if (!f.clockLabel()->isVisible() || !f.button("Command1")->isEnabled()
            || f.window().defaultButton() != f.button("Command1"))
            wrongWhileOpen << QStringLiteral("the ending came before the box was closed");
    };
    // Return goes to the focus widget and runs the check.
    f.pressKey(Qt::Key_Return);

    QCOMPARE(messages.shown.size(), earlierMessages + 1);
    QVERIFY2(wrongWhileOpen.isEmpty(), qPrintable(wrongWhileOpen.join(QStringLiteral("; "))));
    QCOMPARE(messages.shown.back().text, text);
    QCOMPARE(messages.shown.back().icon, icon);
    QCOMPARE(messages.shown.back().title, QStringLiteral("Резултат"));
    // Equal vectors prove each newly right slot was hidden exactly once and in ascending order.
    QCOMPARE(watcher.hidden, toHide); // each right slot once, ascending
    for (int p = FirstSlot; p < BoxCount; ++p)
        QCOMPARE(f.box(p)->isVisible(), std::find(right.begin(), right.end(), p) == right.end());
    // Attempts counts failed checks only; a success leaves it as it was.
    QCOMPARE(f.window().board().Attempts(), failedChecks);
    QCOMPARE(f.button("Command1")->isEnabled(), !solved);
    // After a success Command2 becomes the default button; otherwise Command1 stays so.
    QCOMPARE(f.window().defaultButton(), f.button(solved ? "Command2" : "Command1"));
    QCOMPARE(f.button("Command2")->isDefault(), solved);
    QCOMPARE(f.button("Command1")->isDefault(), !solved);
    QCOMPARE(f.clockLabel()->isVisible(), !solved);
    // The clock setting and its timer outlive a success.
    QVERIFY(f.window().findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(f.action("mnuN2")->isChecked());
}

void Form1PlayTest::slotThatLostItsIconBeforeTheCheck()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    solveAll(f);
    // Tile 4 held icon 14, so this is the slot solveAll filled from tile 4.
    const int lost = FirstSlot + sampleOrder()[4];
    // solveAll emptied tile 4, so the picture can go back there.
    f.drag(lost, 4); // back to its tile
    f.pressKey(Qt::Key_Return);
    QCOMPARE(messages.shown.back().text,
             QStringLiteral("Имате  1  грешни или непопълнени полета!  Направете  корекция."));
    QVERIFY(f.box(lost)->isVisible());
    // The emptied slot stays visible with entry -1, counted as the one wrong field.
    QCOMPARE(f.window().board().IconAt(lost), qint16(-1));
    // Mended, the next check succeeds at the second attempt.
    f.drag(4, lost);
    f.pressKey(Qt::Key_Return);
    // One failed check before it, so this success is the second attempt.
    QCOMPARE(messages.shown.back().text, QStringLiteral("Справихте се от 2-и опит."));
}

void Form1PlayTest::twoFailedChecksInARow()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    f.drag(0, FirstSlot + sampleOrder()[0]);
    // Tile 1 shows icon 3 but goes to icon 12's slot.
    f.drag(1, FirstSlot + sampleOrder()[2]); // wrong
    // Only slot FirstSlot + 7 is right: 14 wrong, and that slot is hidden.
    f.pressKey(Qt::Key_Return);
    std::vector<bool> shownAfterFirst;
    for (int p = FirstSlot; p < BoxCount; ++p)
        shownAfterFirst.push_back(f.box(p)->isVisible());
    // The second check finds the same board: same text, nothing more hidden, count 2.
    f.pressKey(Qt::Key_Return);
    QCOMPARE(messages.shown.size(), std::size_t(2));
    QCOMPARE(messages.shown[0].text, messages.shown[1].text);
    QCOMPARE(messages.shown[1].text,
             QStringLiteral("Имате  14  грешни или непопълнени полета!  Направете  корекция."));
    for (int p = FirstSlot; p < BoxCount; ++p)
        QCOMPARE(f.box(p)->isVisible(), shownAfterFirst[static_cast<std::size_t>(p - FirstSlot)]);
    QCOMPARE(f.window().board().Attempts(), 2);
}

void Form1PlayTest::theRealMessageBox()
{
    // Message boxes go to the real modal box here, not to the recorder.
    FormFixture f(sampleOrder(), MessageBoxes::Real);
    f.pressKey(Qt::Key_F2);
    QString seen;
    // The zero-delay timer fires inside the modal box's event loop, while the click below is still
    // waiting for the box to close.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            seen = QStringLiteral("no modal box");
            return;
        }
        // Title and text, then true shown as 1 for a critical icon and for Ok as the only button.
        seen = QStringLiteral("%1|%2|%3|%4")
                   .arg(box->windowTitle(), box->text())
                   .arg(box->icon() == QMessageBox::Critical)
                   .arg(box->standardButtons() == QMessageBox::Ok);
        // The main window takes no input while the box is open.
        QTest::keyClick(f.form.get(), Qt::Key_F2);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    // Nothing is placed, so all 15 slots are wrong.
    QCOMPARE(seen, QStringLiteral("Резултат|Имате  15  грешни или непопълнени полета!  Направете  корекция.|1|1"));
    QCOMPARE(f.window().board().Attempts(), 1);
}

// Checked directly past the largest two-byte count: the count goes on, the message
// stays the failure text, and the success names the attempt after the last failure.
void Form1PlayTest::failedChecksPastTheTwoByteLimit()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    QVERIFY(f.button("Command1")->isEnabled());

    const QString fifteenWrong = QStringLiteral("Имате  15  грешни или непопълнени полета!  Направете  корекция.");
    int negativeCounts = 0;
    // Notes any check whose count reads negative while its box is open.
    messages.whileOpen = [&] { negativeCounts += f.window().board().Attempts() < 0; };
    // 32768 is one past the largest qint16 value, 32767; CheckBoard is called directly, and each
    // call fails since nothing is placed.
    for (int i = 0; i < 32768; ++i)
        f.window().CheckBoard();
    QCOMPARE(messages.shown.size(), std::size_t(32768));
    QVERIFY(std::all_of(messages.shown.begin(), messages.shown.end(),
                        [&](const ShownMessage &m) { return m.text == fifteenWrong && m.icon == runtime::MessageIcon::Critical; }));
    QCOMPARE(negativeCounts, 0);
    // The count reaches 32768 without wrapping.
    QCOMPARE(f.window().board().Attempts(), 32768);
    QVERIFY(f.button("Command1")->isEnabled());
    // No slot is right, so no check hid any.
    for (int p = FirstSlot; p < BoxCount; ++p)
        QVERIFY(!f.box(p)->isHidden());

    // Solved with real drags, checked with the button.
    solveAll(f);
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    QCOMPARE(messages.shown.size(), std::size_t(32769));
    // 32768 failures before it make this the 32769th attempt.
    QCOMPARE(messages.shown.back().text, QStringLiteral("Справихте се от 32769-и опит."));
    // The success does not add to the count.
    QCOMPARE(f.window().board().Attempts(), 32768);
    QVERIFY(!f.button("Command1")->isEnabled());
    QCOMPARE(f.window().defaultButton(), f.button("Command2"));

    // The next deal starts the count again.
    f.pressKey(Qt::Key_F2);
    // A new deal resets the count to 0.
    QCOMPARE(f.window().board().Attempts(), 0);
}

void Form1PlayTest::aDealEndsADragInProgress_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // Slot FirstSlot + 6 is filled first in the test itself, so this row drags from a filled slot.
    QTest::newRow("a slot's drag, released on a tile") << FirstSlot + 6 << 6;
    QTest::newRow("a tile's drag, released on a slot") << 2 << FirstSlot + 4;
}

// F2 pressed while the mouse button holds a picture: the deal hides and shows every
// slot, and a slot that loses the mouse that way once kept its outline on the window.
// The mouse goes through the window, as the window system delivers it.
void Form1PlayTest::aDealEndsADragInProgress()
{
    QFETCH(int, source);
    QFETCH(int, target);
    FormFixture f;
    QWindow *window = f.form->windowHandle();
    f.pressKey(Qt::Key_F2);
    // Press and release go to the QWindow, so they are routed to widgets as window-system input
    // is; this puts icon 7 on slot FirstSlot + 6.
    QTest::mousePress(window, Qt::LeftButton, {}, f.centreInWindow(0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, f.centreInWindow(FirstSlot + 6));
    QCOMPARE(f.iconShownIn(FirstSlot + 6), sampleOrder()[0]);

    const QPoint to = f.centreInWindow(target);
    QTest::mousePress(window, Qt::LeftButton, {}, f.centreInWindow(source));
    QTest::mouseMove(window, to);
    auto *outline = f.clientArea()->findChild<QWidget *>(QStringLiteral("DragOutline"));
    QVERIFY(!outline->isHidden());
    // F2 arrives while the left button still holds the picture.
    QTest::keyClick(window, Qt::Key_F2);
    // The release after the deal must not drop anything onto the new board.
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    QVERIFY(outline->isHidden());
    // The fresh deal stands: fifteen tiles with pictures, every slot empty.
    for (int p = 0; p < BoxCount; ++p)
        QCOMPARE(f.iconShownIn(p) >= 0, p < FirstSlot);
}

// QTEST_MAIN supplies main(), creates the application and runs every private slot; the moc include
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(Form1PlayTest)
#include "tst_form1_play.moc"
