// The main window as built and as it starts, how it deals a puzzle, and its keys: the tab
// order, Enter, Esc and Space.

#include "../captionink.h"
#include "eventloopsteps.h"
#include "formfixture.h"
#include "pictures.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <map>

namespace {
// The face the text is drawn in, not the one asked for: Arial, or Liberation Sans, its
// metric twin, where fontconfig stands it in for Arial.
void verifyArialFace(const QFont &font, int pixelSize, QFont::Weight weight)
{
    // QFontInfo reports the attributes of the face actually matched for this QFont, so the size
    // and weight checked below are what gets drawn, whatever the QFont itself asked for.
    const QFontInfo used(font);
    QVERIFY2(used.family() == QLatin1String("Arial") || used.family() == QLatin1String("Liberation Sans"),
             qPrintable(used.family()));
    QCOMPARE(used.pixelSize(), pixelSize);
    QCOMPARE(used.weight(), int(weight));
    QVERIFY(!used.italic());
}
} // namespace

namespace {
// Each value names one way a test starts a deal; dealsTheSameWayByEveryRoute runs once per value.
enum class DealRoute { F2, MenuItem, Button, Enter, KeypadEnter };
} // namespace
// The macro specialises a template in the global namespace, so it must sit outside the anonymous
// namespace; it lets QTest::addColumn and QFETCH hold a DealRoute.
Q_DECLARE_METATYPE(DealRoute)

class Form1WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void windowFrameAndClientArea();
    void boxesStandInTheirPlaces_data();
    void boxesStandInTheirPlaces();
    void buttonsClockLabelAndLine();
    void everyCaptionFitsItsControl();
    void menus();
    void startState();
    void dealsTheSameWayByEveryRoute_data();
    void dealsTheSameWayByEveryRoute();
    void dealShowsEachSlotOnceInDealtOrderAndTakesTheTimeLast();
    void dealInTheMiddleOfAGame();
    void dealAfterASuccess();
    void dealWithTheTimeSettingOff();
    void tabOrderAfterADeal();
    void tabOrderBeforeADeal();
    void escapePressesNothing();
    void enterPressesTheDefaultButtonWhereverTheFocusIs_data();
    void enterPressesTheDefaultButtonWhereverTheFocusIs();
    void spacePressesTheFocusedButton();

private:
    // Checks the state every fresh deal must leave, given the icon order the fixture's random
    // source was set to produce; the route, reverse-order, mid-game and after-success tests all
    // end with it.
    static void verifyDealt(FormFixture &f, const std::vector<int> &order);
};

void Form1WindowTest::windowFrameAndClientArea()
{
    FormFixture f;
    Form1 &form = f.window();
    QCOMPARE(form.windowTitle(), QStringLiteral("Tavrelin"));

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes leave the window no room to be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());

    // The client area lies under the menu bar and is exactly 751 x 546.
    QWidget *area = f.clientArea();
    QCOMPARE(area->size(), QSize(751, 546));
    // QRect::bottom() is the last row inside the menu bar, so the client area starts on the row
    // after it.
    QCOMPARE(area->mapTo(&form, QPoint(0, 0)).y(), form.menuBar()->geometry().bottom() + 1);
    // The window is the menu bar plus the 546-row client area and nothing more.
    QCOMPARE(form.size(), QSize(751, 546 + form.menuBar()->height()));

    // The background picture at its own size from the top-left corner; the two bottom
    // rows, which it does not reach, show the window colour.
    const QImage shown = area->grab().toImage();
    const QImage background = Pictures::backgroundPicture();
    // The picture is drawn unscaled from (0, 0), so each sampled pixel of the grab must equal the
    // same pixel of the picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 5), QPoint(750, 300), QPoint(700, 543), QPoint(30, 370)})
        QCOMPARE(shown.pixelColor(p), background.pixelColor(p));
    // The window colour the uncovered rows show is the palette's Button role; row 543 above still
    // belongs to the picture, rows 544 and 545 do not.
    const QColor face = area->palette().color(QPalette::Button);
    QCOMPARE(shown.pixelColor(100, 544), face);
    QCOMPARE(shown.pixelColor(700, 545), face);
}

void Form1WindowTest::boxesStandInTheirPlaces_data()
{
    QTest::addColumn<int>("position");
    // One row per box, named by its kind, for example "tile 3" or "slot 20".
    for (int p = 0; p < BoxTable::Count; ++p)
        QTest::addRow(p < BoxTable::FirstSlot ? "tile %d" : "slot %d", p) << p;
}

void Form1WindowTest::boxesStandInTheirPlaces()
{
    QFETCH(int, position);
    // Expected place and colour come from the BoxTable entry for this position; the colour is a
    // packed RGB value.
    const QPoint topLeft(BoxTable::box(position).left, BoxTable::box(position).top);
    const QColor colour = QColor::fromRgb(BoxTable::box(position).colour);
    // Tiles are visible from the start; slots stay hidden until a deal.
    const bool shown = position < BoxTable::FirstSlot;
    FormFixture f;
    PictureBox *box = f.box(position);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), f.clientArea());
    // A 55 x 55 box with a 2-pixel frame leaves 55 - 2 x 2 = 51 pixels each way for its contents.
    QCOMPARE(box->geometry(), QRect(topLeft, QSize(55, 55)));
    QCOMPARE(box->frameWidth(), 2);
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->contentsRect().size(), QSize(51, 51));
    QCOMPARE(box->palette().color(QPalette::Window), colour);
    QCOMPARE(box->isVisible(), shown);
    QVERIFY(box->picture().isNull());
    QVERIFY(box->toolTip().isEmpty());

    // Sunken: dark edge at the top-left, light at the bottom-right, the colour inside.
    if (shown) {
        const QImage image = box->grab().toImage();
        // Pixel (0, 0) lies on the top-left edge and (54, 54) on the bottom-right one, so a darker
        // first pixel means the frame is sunken.
        QVERIFY(qGray(image.pixel(0, 0)) < qGray(image.pixel(54, 54)));
        // The box holds no picture, so its centre pixel shows the fill colour.
        QCOMPARE(image.pixelColor(27, 27), colour);
    }
}

void Form1WindowTest::buttonsClockLabelAndLine()
{
    FormFixture f;
    struct Expected { const char *name; QRect geometry; QString caption; bool enabled; };
    // Command1 starts disabled because nothing has been dealt.
    const Expected buttons[] = {
        {"Command1", QRect(276, 513, 206, 28), QStringLiteral("Край на подредбата"), false},
        {"Command2", QRect(15, 513, 206, 28), QStringLiteral("Нов пъзел"), true},
        {"Command3", QRect(528, 513, 206, 28), QStringLiteral("Изход от програмата"), true},
    };
    for (const Expected &e : buttons) {
        QPushButton *button = f.button(e.name);
        QVERIFY2(button, e.name);
        QCOMPARE(button->geometry(), e.geometry);
        QCOMPARE(button->text(), e.caption);
        QCOMPARE(button->isEnabled(), e.enabled);
        verifyArialFace(button->font(), 13, QFont::Normal);
        QVERIFY(!button->font().underline() && !button->font().strikeOut());
    }

    FittedLabel *label = f.clockLabel();
    QCOMPARE(label->geometry(), QRect(640, 450, 103, 55));
    QVERIFY(label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("00:00:00"));
    // The mask drops any vertical alignment flags before the comparison.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    verifyArialFace(label->font(), 39, QFont::Bold);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 210));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // With no focus policy the label never joins the tab order, which is why the tab-order test
    // lists only boxes and buttons.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    // The whole caption is drawn inside the label: navy reaches near both ends, and the
    // columns at the very edges stay background (nothing cut off).
    label->show();
    const QImage image = label->grab().toImage();
    // A column counts as ink when any of its pixels has blue below 150: navy text has blue 128,
    // the pale background 210.
    int firstInk = -1, lastInk = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qBlue(image.pixel(x, y)) < 150) {
                if (firstInk < 0)
                    firstInk = x;
                lastInk = x;
                // Only whether a column holds ink matters, so the scan of a column stops at its
                // first inked pixel.
                break;
            }
        }
    }
    // In a 103-pixel label, ink starting before column 15 and ending past column 90 means the
    // caption spans nearly the whole width.
    QVERIFY2(firstInk >= 0 && firstInk < 15, qPrintable(QString::number(firstInk)));
    QVERIFY2(lastInk > 90, qPrintable(QString::number(lastInk)));
    // The label narrows its caption to fit: the scale is below 1, yet above half.
    QVERIFY(label->horizontalScale() < 1.0 && label->horizontalScale() > 0.5);

    // Line1: navy, 3 pixels thick on row 372, from x = 4 to 745.
    const QImage area = f.clientArea()->grab().toImage();
    const QColor navy(0, 0, 128);
    // Three pixels thick on row 372 means rows 371 to 373; the points probe both ends, x = 4 and x
    // = 745, on the outer rows.
    for (const QPoint p : {QPoint(4, 371), QPoint(4, 373), QPoint(400, 372), QPoint(745, 371), QPoint(745, 373)})
        QCOMPARE(area.pixelColor(p), navy);
    // One pixel past each end, and the rows just above and below the line, must not be navy.
    for (const QPoint p : {QPoint(3, 372), QPoint(746, 372), QPoint(400, 370), QPoint(400, 374)})
        QVERIFY(area.pixelColor(p) != navy);

    // The timer is found by its object name and is already running, once a second, before any
    // deal.
    auto *timer = f.window().findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());

    // The hidden picture boxes that hold the icon pictures.
    for (int k = 0; k < IconCount; ++k) {
        // Each hidden picture box holds icon k; both images are converted to RGB888 so that format
        // and alpha differences do not count.
        PictureBox *pic = f.pic(k);
        QVERIFY(pic->isHidden());
        QCOMPARE(pic->geometry(), QRect(10, 35, 31, 31));
        QCOMPARE(pic->picture().toImage().convertToFormat(QImage::Format_RGB888), Pictures::iconPicture(k).convertToFormat(QImage::Format_RGB888));
    }
}

// Drawn whole and clear of the control's edge: a button's caption keeps off its raised edge;
// the clock's, given room below, draws nothing on or beyond the label's bottom row.
void Form1WindowTest::everyCaptionFitsItsControl()
{
    FormFixture f;
    // Fails when nothing is drawn, or when the ink rectangle leaves the room, naming both
    // rectangles.
    const auto verifyWithin = [](const QString &name, const QRect &ink, const QRect &room) {
        QVERIFY2(!ink.isEmpty(), qPrintable(name + QStringLiteral(" draws no caption")));
        QVERIFY2(room.contains(ink), qPrintable(QStringLiteral("%1: the caption covers %2,%3 to %4,%5; it must stay within %6,%7 to %8,%9")
                                                    .arg(name).arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                                    .arg(room.left()).arg(room.top()).arg(room.right()).arg(room.bottom())));
    };
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        QPushButton *button = f.button(name);
        // A button's room is its rectangle inset 3 pixels on every side.
        verifyWithin(QLatin1String(name), captionInk(button, button->size()), button->rect().adjusted(3, 3, -3, -3));
    }
    FittedLabel *clock = f.clockLabel();
    clock->show();
    // The label is 55 rows high, rows 0 to 54; the room drops row 54, so ink on it or in the 40
    // extra rows below fails.
    verifyWithin(QStringLiteral("lblTimer"), captionInk(clock, clock->size() + QSize(0, 40)), clock->rect().adjusted(0, 0, 0, -1));
}

void Form1WindowTest::menus()
{
    FormFixture f;
    const QList<QAction *> top = f.window().menuBar()->actions();
    // The bar has three entries; the third carries no menu, so a click on it acts at once.
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), QStringLiteral("Пъзел"));
    QCOMPARE(top[1]->text(), QStringLiteral("Настройки"));
    QCOMPARE(top[2]->text(), QStringLiteral("за Tavrelin"));
    QVERIFY(top[0]->menu() && top[1]->menu());
    QVERIFY(!top[2]->menu());

    const QList<QAction *> puzzle = top[0]->menu()->actions();
    QCOMPARE(puzzle.size(), 3);
    QCOMPARE(puzzle[0], f.action("mnuNew"));
    QCOMPARE(puzzle[0]->text(), QStringLiteral("Нов пъзел"));
    QCOMPARE(puzzle[0]->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(puzzle[1]->isSeparator());
    QCOMPARE(puzzle[2], f.action("mnuExit"));
    QCOMPARE(puzzle[2]->text(), QStringLiteral("Изход"));
    QCOMPARE(puzzle[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));

    const QList<QAction *> settings = top[1]->menu()->actions();
    QCOMPARE(settings.size(), 2);
    QCOMPARE(settings[0]->text(), QStringLiteral("подсказки"));
    // At start the hints setting is off and the time setting is on.
    QVERIFY(settings[0]->isCheckable() && !settings[0]->isChecked());
    QCOMPARE(settings[1]->text(), QStringLiteral("време"));
    QVERIFY(settings[1]->isCheckable() && settings[1]->isChecked());

    // This covers every action under the window, separators included.
    for (QAction *action : f.window().findChildren<QAction *>())
        QVERIFY(action->isEnabled() && action->isVisible());
}

void Form1WindowTest::startState()
{
    FormFixture f;
    // Before a deal every box reads icon 0; after a deal the slots read -1.
    for (int p = 0; p < BoxCount; ++p) {
        QCOMPARE(f.box(p)->isVisible(), p < FirstSlot);
        QVERIFY(f.box(p)->picture().isNull());
        QVERIFY(f.box(p)->toolTip().isEmpty());
        QCOMPARE(f.window().board().IconAt(p), qint16(0));
    }
    QCOMPARE(f.window().board().Attempts(), 0);
    QVERIFY(!f.button("Command1")->isEnabled());
    QVERIFY(f.button("Command2")->isEnabled() && f.button("Command3")->isEnabled());
    // Before a deal Enter presses Command2; verifyDealt expects Command1 to take that role.
    QCOMPARE(f.window().defaultButton(), f.button("Command2"));
    QVERIFY(f.button("Command2")->isDefault() && !f.button("Command1")->isDefault());
    QVERIFY(f.clockLabel()->isHidden());
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:00:00"));
    QVERIFY(!f.action("mnuN1")->isChecked());
    QVERIFY(f.action("mnuN2")->isChecked());
    // The focus starts on the first tile.
    QCOMPARE(QApplication::focusWidget(), f.box(0));
}

void Form1WindowTest::verifyDealt(FormFixture &f, const std::vector<int> &order)
{
    for (int i = 0; i < TileCount; ++i) {
        QVERIFY(f.box(i)->isVisible());
        QCOMPARE(f.window().board().IconAt(i), qint16(order[static_cast<std::size_t>(i)]));
        // The tile holds the very picture object of the Pic box, shared, not copied.
        QCOMPARE(f.iconShownIn(i), order[static_cast<std::size_t>(i)]);
    }
    for (int p = FirstSlot; p < BoxCount; ++p) {
        QVERIFY(f.box(p)->isVisible());
        QVERIFY(f.box(p)->picture().isNull());
        QCOMPARE(f.window().board().IconAt(p), qint16(-1));
    }
    for (int p = 0; p < BoxCount; ++p)
        QCOMPARE(f.box(p)->size(), QSize(55, 55));
    QCOMPARE(f.window().board().Attempts(), 0);
    QVERIFY(f.button("Command1")->isEnabled());
    // After a deal the default moves to Command1, so Enter checks the arrangement rather than
    // dealing.
    QCOMPARE(f.window().defaultButton(), f.button("Command1"));
    QVERIFY(f.button("Command1")->isDefault() && !f.button("Command2")->isDefault());
    QVERIFY(f.clockLabel()->isVisible());
    // The caption restarts at zero with each deal.
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:00:00"));
}

void Form1WindowTest::dealsTheSameWayByEveryRoute_data()
{
    QTest::addColumn<DealRoute>("route");
    QTest::newRow("F2") << DealRoute::F2;
    QTest::newRow("menu item") << DealRoute::MenuItem;
    QTest::newRow("button") << DealRoute::Button;
    QTest::newRow("Enter on a tile") << DealRoute::Enter;
    QTest::newRow("keypad Enter") << DealRoute::KeypadEnter;
}

void Form1WindowTest::dealsTheSameWayByEveryRoute()
{
    QFETCH(DealRoute, route);
    FormFixture f;
    // With the focus on a tile, the Enter rows below press Enter while a tile has the focus.
    QCOMPARE(QApplication::focusWidget(), f.box(0));
    switch (route) {
    case DealRoute::F2:
        f.pressKey(Qt::Key_F2);
        break;
    // The braces give the case's local variables their own scope.
    case DealRoute::MenuItem: {
        QMenuBar *bar = f.window().menuBar();
        QAction *puzzle = bar->actions().at(0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(puzzle).center());
        QMenu *menu = puzzle->menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(f.action("mnuNew")).center());
        QTRY_VERIFY(!menu->isVisible());
        break;
    }
    case DealRoute::Button:
        QTest::mouseClick(f.button("Command2"), Qt::LeftButton);
        break;
    case DealRoute::Enter:
        f.pressKey(Qt::Key_Return);
        break;
    case DealRoute::KeypadEnter:
        // A real keypad Enter arrives with KeypadModifier set, so it is sent that way.
        f.pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
    verifyDealt(f, sampleOrder());
}

void Form1WindowTest::dealShowsEachSlotOnceInDealtOrderAndTakesTheTimeLast()
{
    FormFixture f;
    // Records every showing and hiding of the slots while the deal runs.
    struct SlotWatcher : QObject
    {
        // Pairs of box index and whether the event was a showing, in the order they came.
        std::vector<std::pair<int, bool>> events;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The filter is installed on slot boxes alone, so watched is always a PictureBox.
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                events.emplace_back(static_cast<PictureBox *>(watched)->index(), event->type() == QEvent::Show);
            return false;
        }
    } watcher;
    // Two deals: the second finds the slots shown and hides them all first.
    f.pressKey(Qt::Key_F2);
    // Installed after the first deal, so only the second deal's hiding and showing is recorded.
    for (int p = FirstSlot; p < BoxCount; ++p)
        f.box(p)->installEventFilter(&watcher);

    bool allPicturesInPlace = false;
    // Each reading of the clock recomputes the flag, so it ends up telling whether every tile had
    // its picture when the deal last read the time.
    f.clock.onRead = [&] {
        allPicturesInPlace = true;
        for (int i = 0; i < TileCount; ++i)
            allPicturesInPlace = allPicturesInPlace && !f.box(i)->picture().isNull();
    };
    // The reverse of the identity order, so the showing order can be told from position order.
    const std::vector<int> second{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    f.random.setOrder(second);
    QTest::mouseClick(f.button("Command2"), Qt::LeftButton);
    // Cleared so that later readings leave the flag alone.
    f.clock.onRead = nullptr;

    std::vector<std::pair<int, bool>> expected;
    // Expected: all fifteen slots hidden in position order, then each shown as its icon comes up
    // in the dealt order; with this order, slot FirstSlot + 14 is shown first.
    for (int p = FirstSlot; p < BoxCount; ++p)
        expected.emplace_back(p, false);
    for (int icon : second)
        expected.emplace_back(FirstSlot + icon, true);
    QCOMPARE(watcher.events, expected);
    QVERIFY(allPicturesInPlace);
    verifyDealt(f, second);
}

void Form1WindowTest::dealInTheMiddleOfAGame()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.drag(0, FirstSlot + sampleOrder()[0]); // one right
    f.drag(1, 20);                           // one wrong
    f.pressKey(Qt::Key_Return);              // a failed check
    // One failed check counts one attempt and hides the slot that was filled correctly.
    QCOMPARE(f.window().board().Attempts(), 1);
    QVERIFY(!f.box(FirstSlot + sampleOrder()[0])->isVisible());

    // 65 seconds reads as 00:01:05.
    f.clock.advance(65 * 1000);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:01:05"));

    const std::vector<int> next{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    f.random.setOrder(next);
    f.pressKey(Qt::Key_F2);
    verifyDealt(f, next);

    // The clock now counts from the new deal.
    f.clock.advance(3 * 1000);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:00:03"));
}

void Form1WindowTest::dealAfterASuccess()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    for (int i = 0; i < TileCount; ++i)
        f.dragToItsSlot(i);
    // Every tile is in its slot, so this Return checks and succeeds; Command1 is disabled and the
    // default returns to Command2.
    f.pressKey(Qt::Key_Return);
    QVERIFY(!f.button("Command1")->isEnabled());
    QCOMPARE(f.window().defaultButton(), f.button("Command2"));

    // Enter deals again now, and the hidden slots come back empty.
    f.pressKey(Qt::Key_Return);
    verifyDealt(f, sampleOrder());
    // The one message is the success from the earlier check.
    QCOMPARE(messages.shown.size(), std::size_t(1));

    // And Enter now checks rather than deals.
    f.pressKey(Qt::Key_Return);
    // The third Return checks the empty arrangement; the attempt count starts over at the new
    // deal, so it reads 1.
    QCOMPARE(messages.shown.size(), std::size_t(2));
    QCOMPARE(f.window().board().Attempts(), 1);
}

void Form1WindowTest::dealWithTheTimeSettingOff()
{
    FormFixture f;
    f.action("mnuN2")->trigger();
    QVERIFY(!f.action("mnuN2")->isChecked());
    // Before a deal the label shows the time of day from the fixture's clock.
    f.window().ShowElapsed(); // before any deal: the time of day
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("10:00:00"));
    f.pressKey(Qt::Key_F2);
    QVERIFY(f.clockLabel()->isHidden());
    // Hidden by the setting, the label keeps its last caption rather than being reset by the deal.
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("10:00:00")); // kept until the next tick
    // The deal enables Command1 whatever the time setting.
    QVERIFY(f.button("Command1")->isEnabled());
}

void Form1WindowTest::tabOrderAfterADeal()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.box(0)->setFocus(Qt::OtherFocusReason);

    // Every box and button that can take the focus now, in tab order.
    std::map<int, QString> byTabIndex{{BoxTable::Command1TabIndex, QStringLiteral("Command1")},
                                      {BoxTable::Command2TabIndex, QStringLiteral("Command2")},
                                      {BoxTable::Command3TabIndex, QStringLiteral("Command3")}};
    // The map sorts every box and button by its tab index, giving the expected order.
    for (int p = 0; p < BoxTable::Count; ++p)
        byTabIndex[BoxTable::box(p).tabIndex] = QStringLiteral("Picture1(%1)").arg(p);
    QStringList expected;
    for (const auto &[tabIndex, name] : byTabIndex)
        expected << name;
    // One more step must wrap back to the first tile.
    expected << QStringLiteral("Picture1(0)"); // and round again

    // Starts from the focused tile, then presses Tab once per remaining expected name.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        f.pressKey(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // Backtab runs the same way back.
    f.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab from Picture1(0) goes to Picture1(29), the box that comes just before it in the
    // cycle.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Picture1(29)"));
}

void Form1WindowTest::tabOrderBeforeADeal()
{
    FormFixture f;
    // Box 14 is the last tile, so the next Tab meets the hidden slots and the disabled Command1
    // first.
    f.box(14)->setFocus(Qt::OtherFocusReason);
    // The slots are hidden and "Край на подредбата" disabled: they are passed over.
    f.pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.button("Command2"));
    f.pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.button("Command3"));
    f.pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.box(0));
}

// Run in the event loop, where a request to end the program would show.
void Form1WindowTest::escapePressesNothing()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    // Each step runs in the event loop: Escape before a deal, after one, and with the focus on
    // Command2; NothingEnded means no step ended the program.
    const int status = EventLoopSteps::run({
        [&] { f.pressKey(Qt::Key_Escape); },
        [&] { QVERIFY(f.box(15)->isHidden()); },
        [&] { f.pressKey(Qt::Key_F2); },
        [&] { f.pressKey(Qt::Key_Escape); },
        [&] { f.button("Command2")->setFocus(Qt::TabFocusReason); },
        [&] { f.pressKey(Qt::Key_Escape); },
    });
    QCOMPARE(status, EventLoopSteps::NothingEnded);
    QVERIFY(messages.shown.empty());
    // Command1 still enabled shows the deal was kept through the later Escapes.
    QVERIFY(f.button("Command1")->isEnabled());
    QVERIFY(f.window().isVisible());
}

void Form1WindowTest::enterPressesTheDefaultButtonWhereverTheFocusIs_data()
{
    // "clicked" keeps the focus where the mouse click left it; an empty name clears the focus
    // altogether.
    QTest::addColumn<QString>("focus"); // a control's name, none, or left where the click put it
    QTest::addColumn<int>("key");
    QTest::newRow("left on Нов пъзел by the click") << QStringLiteral("clicked") << int(Qt::Key_Return);
    QTest::newRow("tile, Return") << QStringLiteral("Picture1(3)") << int(Qt::Key_Return);
    QTest::newRow("slot, keypad Enter") << QStringLiteral("Picture1(16)") << int(Qt::Key_Enter);
    QTest::newRow("Край на подредбата") << QStringLiteral("Command1") << int(Qt::Key_Return);
    QTest::newRow("Нов пъзел, Return") << QStringLiteral("Command2") << int(Qt::Key_Return);
    QTest::newRow("Нов пъзел, keypad Enter") << QStringLiteral("Command2") << int(Qt::Key_Enter);
    QTest::newRow("Изход от програмата") << QStringLiteral("Command3") << int(Qt::Key_Return);
    QTest::newRow("nothing") << QString() << int(Qt::Key_Return);
}

void Form1WindowTest::enterPressesTheDefaultButtonWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    FormFixture f;
    MessageRecorder &messages = f.messages;
    // The button is clicked with the mouse, as a player starts a game; it keeps the focus.
    QTest::mouseClick(f.button("Command2"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.button("Command2"));
    // Every tile goes to its own slot, so the check that Enter presses succeeds at the first
    // attempt.
    for (int tile = 0; tile < TileCount; ++tile)
        f.dragToItsSlot(tile);

    if (focus == QLatin1String("clicked")) {
        QCOMPARE(QApplication::focusWidget(), f.button("Command2"));
    } else if (focus.isEmpty()) {
        // After clearFocus no widget has the focus, so Enter arrives with none focused.
        QApplication::focusWidget()->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        f.form->findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
    }
    // Inside the event loop, where a press of "Изход от програмата" would end it.
    QEventLoop loop;
    // The key is pressed once the loop runs; the second timer exits with 1 after 50 ms, and any
    // other exit, such as the program ending, returns another code.
    QTimer::singleShot(0, &loop, [&] {
        // Keypad Enter rows send KeypadModifier, as a real keypad key does.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        f.pressKey(static_cast<Qt::Key>(key), modifiers);
        QTimer::singleShot(50, &loop, [&] { loop.exit(1); });
    });
    QCOMPARE(loop.exec(), 1);

    // The arrangement was checked, not dealt afresh.
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].text, QStringLiteral("Справихте се отлично от 1-и опит!!!"));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Резултат"));
    // Every tile reads -1: the pieces were dragged into their slots and are not dealt back.
    for (int tile = 0; tile < TileCount; ++tile)
        QCOMPARE(f.iconShownIn(tile), -1);
    // The window still shows, so Enter never pressed Command3 even when it had the focus.
    QVERIFY(f.window().isVisible());
}

void Form1WindowTest::spacePressesTheFocusedButton()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    f.drag(0, 20);
    // Dragging tile 0 to slot 20 leaves the tile empty.
    QCOMPARE(f.iconShownIn(0), -1);
    // "Нов пъзел" is not the default button now, yet Space on it deals again.
    f.button("Command2")->setFocus(Qt::TabFocusReason);
    // Space presses the focused Command2 even though Command1 is the default; the new deal puts
    // icon sampleOrder()[0] back on tile 0 without a message.
    f.pressKey(Qt::Key_Space);
    QVERIFY(messages.shown.empty());
    QCOMPARE(f.iconShownIn(0), sampleOrder()[0]);
    // And on "Край на подредбата" it checks.
    f.button("Command1")->setFocus(Qt::TabFocusReason);
    // Space on the focused Command1 checks, showing the one result message.
    f.pressKey(Qt::Key_Space);
    QCOMPARE(messages.shown.size(), std::size_t(1));
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(Form1WindowTest)
#include "tst_form1_window.moc"
