// Hints and the elapsed-time clock; opening the About window and ending the program.

#include "eventloopsteps.h"
#include "formfixture.h"
#include "frmabout.h"
#include "windowenabled.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {
constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Hour = 60 * Minute;

frmAbout *openAboutWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<frmAbout *>(widget); about && about->isVisible())
            return about;
    }
    return nullptr;
}

// A real click on a menu bar item and, for a menu, on one of its items.
void clickMenu(Form1 &form, int barIndex, QAction *item = nullptr)
{
    QMenuBar *bar = form.menuBar();
    QAction *top = bar->actions().at(barIndex);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    if (!item)
        return;
    QMenu *menu = top->menu();
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

namespace {
enum class EndingWay { CtrlX, MenuItem, Button, CloseBox };
} // namespace
Q_DECLARE_METATYPE(EndingWay)

class Form1SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void hintsGoOnTheSlotsByPosition();
    void hintsShowAsTooltips();
    void clockSettingAndLabel();
    void captionFromTheClock_data();
    void captionFromTheClock();
    void captionCountsOnWhileHiddenAfterASuccess();
    void dealWithTheSettingOffThenOn();
    void theTimerTicksOnItsOwn();
    void theCaptionChangesOnceASecond();
    void aTickRepaintsTheLabelAlone();

    void aboutWindowHoldsTheMainWindowDeaf();
    void aboutWindowOpensAfreshAndGivesTheFocusBack();
    void focusComesBackAfterTheAboutWindowOpenedFromTheKeyboard();
    void endingTheProgram_data();
    void endingTheProgram();
    void nothingEndsTheProgramWhileAboutIsOpen();
};

void Form1SettingsTest::hintsGoOnTheSlotsByPosition()
{
    FormFixture f;
    QAction *hints = f.action("mnuN1");

    // Before any deal: the hidden slots take the descriptions at once.
    clickMenu(f.window(), 1, hints);
    QVERIFY(hints->isChecked());
    for (int k = 0; k < IconCount; ++k) {
        QVERIFY(f.box(FirstSlot + k)->isHidden());
        QCOMPARE(f.box(FirstSlot + k)->toolTip(), IconDescription(k));
    }
    QCOMPARE(f.box(15)->toolTip(), QStringLiteral("Икона на CD или DVD устройство"));
    QCOMPARE(f.box(29)->toolTip(), QStringLiteral("Стандартна икона на Моят компютър"));

    // A deal, drops and a check leave them where they are; tiles never get one.
    f.pressKey(Qt::Key_F2);
    const int tileOfIcon3 = static_cast<int>(std::find(sampleOrder().begin(), sampleOrder().end(), 3) - sampleOrder().begin());
    f.drag(tileOfIcon3, 15); // slot 15 now shows icon 3
    f.drag(static_cast<int>(std::find(sampleOrder().begin(), sampleOrder().end(), 1) - sampleOrder().begin()), 16);
    f.pressKey(Qt::Key_Return);
    QVERIFY(f.box(16)->isHidden());
    for (int p = 0; p < BoxCount; ++p)
        QCOMPARE(f.box(p)->toolTip(), p < FirstSlot ? QString() : IconDescription(p - FirstSlot));

    // Off again: all fifteen emptied, the hidden one too.
    clickMenu(f.window(), 1, hints);
    QVERIFY(!hints->isChecked());
    for (int p = 0; p < BoxCount; ++p)
        QVERIFY(f.box(p)->toolTip().isEmpty());
    f.pressKey(Qt::Key_F2);
    for (int p = 0; p < BoxCount; ++p)
        QVERIFY(f.box(p)->toolTip().isEmpty());
}

// The pointer comes to rest on a slot and its hint shows. Where a check hid the slot the
// pointer rests on the background, which has no hint.
void Form1SettingsTest::hintsShowAsTooltips()
{
    FormFixture f;
    f.action("mnuN1")->trigger();
    f.pressKey(Qt::Key_F2);
    const auto tipWhereThePointerRests = [&](int position) {
        QToolTip::hideText();
        QElapsedTimer waited;
        waited.start();
        while (QToolTip::isVisible() && waited.elapsed() < 1500) // the last tip fades
            QTest::qWait(20);
        QTest::mouseMove(f.form.get(), f.centreInWindow(position) + QPoint(4, 4));
        QTest::mouseMove(f.form.get(), f.centreInWindow(position));
        waited.restart();
        while (!QToolTip::isVisible() && waited.elapsed() < 1500)
            QTest::qWait(20);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipWhereThePointerRests(15), QStringLiteral("Икона на CD или DVD устройство"));
    QCOMPARE(tipWhereThePointerRests(29), QStringLiteral("Стандартна икона на Моят компютър"));
    const int rightSlot = FirstSlot + sampleOrder()[0];
    f.dragToItsSlot(0);
    f.pressKey(Qt::Key_Return);
    QVERIFY(f.box(rightSlot)->isHidden());
    QCOMPARE(tipWhereThePointerRests(rightSlot), QString());
    QToolTip::hideText();
}

void Form1SettingsTest::clockSettingAndLabel()
{
    FormFixture f;
    QAction *time = f.action("mnuN2");
    FittedLabel *label = f.clockLabel();
    QVERIFY(time->isChecked() && label->isHidden());

    // At start a first click only clears the check mark.
    clickMenu(f.window(), 1, time);
    QVERIFY(!time->isChecked());
    QVERIFY(label->isHidden());
    f.window().ShowElapsed();
    // The second shows the label with the time of day, as no deal has been made.
    clickMenu(f.window(), 1, time);
    QVERIFY(time->isChecked());
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("10:00:00"));

    f.pressKey(Qt::Key_F2);
    QCOMPARE(label->text(), QStringLiteral("00:00:00"));
    f.clock.advance(42 * Second);
    f.window().ShowElapsed();
    QCOMPARE(label->text(), QStringLiteral("00:00:42"));
    // Hidden and shown again: the caption stays as the last tick wrote it.
    time->trigger();
    QVERIFY(label->isHidden());
    time->trigger();
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("00:00:42"));
}

void Form1SettingsTest::captionFromTheClock_data()
{
    QTest::addColumn<qint64>("sinceDeal");
    QTest::addColumn<QString>("caption");
    QTest::newRow("at once") << qint64(0) << QStringLiteral("00:00:00");
    QTest::newRow("a fraction is dropped") << qint64(59 * Second + 999) << QStringLiteral("00:00:59");
    QTest::newRow("25 h 3 min 7 s") << qint64(25 * Hour + 3 * Minute + 7 * Second) << QStringLiteral("01:03:07");
    QTest::newRow("exactly 24 h") << qint64(24 * Hour) << QStringLiteral("00:00:00");
    QTest::newRow("clock set back: absolute difference") << qint64(10 * Minute - Hour) << QStringLiteral("00:50:00");
}

void Form1SettingsTest::captionFromTheClock()
{
    QFETCH(qint64, sinceDeal);
    QFETCH(QString, caption);
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.clock.advance(sinceDeal);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), caption);
}

void Form1SettingsTest::captionCountsOnWhileHiddenAfterASuccess()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    for (int i = 0; i < TileCount; ++i)
        f.dragToItsSlot(i);
    f.clock.advance(2 * Minute);
    f.pressKey(Qt::Key_Return);
    QVERIFY(f.clockLabel()->isHidden());
    QVERIFY(f.action("mnuN2")->isChecked());

    f.clock.advance(5 * Second);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:02:05"));

    // Two clicks on "време": the first only clears the mark, the second shows the label, still counting.
    clickMenu(f.window(), 1, f.action("mnuN2"));
    QVERIFY(f.clockLabel()->isHidden());
    clickMenu(f.window(), 1, f.action("mnuN2"));
    QVERIFY(f.clockLabel()->isVisible());
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:02:05"));
    f.clock.advance(Second);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:02:06"));
}

void Form1SettingsTest::dealWithTheSettingOffThenOn()
{
    FormFixture f;
    f.window().ShowElapsed();
    f.action("mnuN2")->trigger();
    f.pressKey(Qt::Key_F2);
    QVERIFY(f.clockLabel()->isHidden());
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("10:00:00"));
    f.action("mnuN2")->trigger();
    QVERIFY(f.clockLabel()->isVisible());
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("10:00:00")); // the last tick's caption
    f.clock.advance(Second);
    f.window().ShowElapsed();
    QCOMPARE(f.clockLabel()->text(), QStringLiteral("00:00:01"));
}

void Form1SettingsTest::theTimerTicksOnItsOwn()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.clock.advance(Hour + 2 * Minute + 3 * Second);
    QTRY_COMPARE_WITH_TIMEOUT(f.clockLabel()->text(), QStringLiteral("01:02:03"), 2500);
}

// Each reading of the clock finds it a second on, so every tick changes the caption:
// over a few real seconds the caption changes about once a second.
void Form1SettingsTest::theCaptionChangesOnceASecond()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.clock.onRead = [&] { f.clock.advance(Second); };
    QElapsedTimer elapsed;
    elapsed.start();
    QString caption = f.clockLabel()->text();
    std::vector<qint64> changes;
    while (elapsed.elapsed() < 3300) {
        QTest::qWait(5);
        if (f.clockLabel()->text() != caption) {
            caption = f.clockLabel()->text();
            changes.push_back(elapsed.elapsed());
        }
    }
    f.clock.onRead = nullptr;
    QStringList times;
    for (qint64 t : changes)
        times << QString::number(t);
    QVERIFY2(changes.size() >= 3, qPrintable(QStringLiteral("changes at %1 ms").arg(times.join(QStringLiteral(", ")))));
    for (std::size_t i = 1; i < changes.size(); ++i)
        QVERIFY2(changes[i] - changes[i - 1] >= 600 && changes[i] - changes[i - 1] <= 1500,
                 qPrintable(QStringLiteral("changes at %1 ms").arg(times.join(QStringLiteral(", ")))));
}

void Form1SettingsTest::aTickRepaintsTheLabelAlone()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    QTest::qWait(50); // let the deal's painting settle

    struct PaintCounter : QObject
    {
        std::map<QObject *, int> paints;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);

    f.clock.advance(Second);
    f.window().ShowElapsed();
    QTRY_COMPARE(counter.paints[f.clockLabel()], 1);
    QTest::qWait(20);
    QCOMPARE(counter.paints.size(), std::size_t(1)); // nothing but the label

    // The same caption again: nothing is painted at all.
    counter.paints.clear();
    f.window().ShowElapsed();
    QTest::qWait(20);
    QVERIFY(counter.paints.empty());
    // Nor for a hidden label, once its hiding has been painted.
    f.action("mnuN2")->trigger();
    QTest::qWait(20);
    counter.paints.clear();
    f.clock.advance(Second);
    f.window().ShowElapsed();
    QTest::qWait(20);
    QVERIFY(counter.paints.empty());
    qApp->removeEventFilter(&counter);
}

void Form1SettingsTest::aboutWindowHoldsTheMainWindowDeaf()
{
    FormFixture f;
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_F2);
    f.drag(0, 20);

    clickMenu(f.window(), 2);
    frmAbout *about = openAboutWindow();
    QVERIFY(about);
    QVERIFY(!WindowEnabled::isEnabled(&f.window()));
    QVERIFY(about->isEnabled());
    QVERIFY(!f.window().isAncestorOf(about));
    QVERIFY(QTest::qWaitForWindowActive(about));

    // Nothing reaches the main window: keys, shortcuts, clicks, drags, menus, sent through its
    // window as the window system delivers them.
    QWindow *mainWindow = f.window().windowHandle();
    const auto at = [&](const QWidget *widget) { return widget->mapTo(&f.window(), widget->rect().center()); };
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(mainWindow, key);
    QTest::keyClick(mainWindow, Qt::Key_X, Qt::ControlModifier);
    for (const char *name : {"Command2", "Command1", "Command3"})
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, at(f.button(name)));
    QTest::mousePress(mainWindow, Qt::LeftButton, {}, at(f.box(1)));
    QTest::mouseMove(mainWindow, f.centreInWindow(21));
    QTest::mouseRelease(mainWindow, Qt::LeftButton, {}, f.centreInWindow(21));
    QMenuBar *bar = f.window().menuBar();
    QTest::mouseClick(mainWindow, Qt::LeftButton, {}, bar->mapTo(&f.window(), bar->actionGeometry(bar->actions().at(0)).center()));
    QVERIFY(!bar->actions().at(0)->menu()->isVisible());
    // Nor do keys sent straight to its controls, past the window system.
    for (QWidget *target : {static_cast<QWidget *>(f.form.get()), static_cast<QWidget *>(f.box(3))}) {
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
    }
    QTest::qWait(20);
    QVERIFY(messages.shown.empty());
    QCOMPARE(f.window().board().Attempts(), 0);
    QCOMPARE(f.iconShownIn(20), sampleOrder()[0]);
    QCOMPARE(f.iconShownIn(1), sampleOrder()[1]);
    QVERIFY(f.box(21)->picture().isNull());
    QVERIFY(f.window().isVisible());
    QCOMPARE(openAboutWindow(), about);

    // The clock keeps counting meanwhile.
    f.clock.advance(7 * Second);
    QTRY_COMPARE_WITH_TIMEOUT(f.clockLabel()->text(), QStringLiteral("00:00:07"), 2500);

    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(!openAboutWindow());
    QVERIFY(WindowEnabled::isEnabled(&f.window()));
    // And the main window plays again.
    f.drag(1, 21);
    QCOMPARE(f.iconShownIn(21), sampleOrder()[1]);
}

void Form1SettingsTest::aboutWindowOpensAfreshAndGivesTheFocusBack()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.box(5)->setFocus(Qt::OtherFocusReason);

    bool disabledWhenShown = false;
    struct ShowWatcher : QObject
    {
        std::function<void()> onShow;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<frmAbout *>(watched))
                onShow();
            return false;
        }
    } watcher;
    watcher.onShow = [&] { disabledWhenShown = !WindowEnabled::isEnabled(&f.window()); };
    qApp->installEventFilter(&watcher);

    for (int opening = 0; opening < 2; ++opening) {
        disabledWhenShown = false;
        f.action("mnuAbout")->trigger();
        QPointer<frmAbout> about = openAboutWindow();
        QVERIFY(about);
        QVERIFY(disabledWhenShown);
        QCOMPARE(about->windowTitle(), QStringLiteral("About Tavrelin"));
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(about, Qt::Key_Return);
        QTRY_VERIFY(!about); // deleted on closing: the next opening makes a new one
        QVERIFY(WindowEnabled::isEnabled(&f.window()));
        QTRY_VERIFY(f.window().isActiveWindow());
        // The focus goes back to the control that had it.
        QTRY_COMPARE(QApplication::focusWidget(), f.box(5));
    }
    qApp->removeEventFilter(&watcher);

    // Enter presses the default button again.
    MessageRecorder &messages = f.messages;
    f.pressKey(Qt::Key_Return);
    QCOMPARE(messages.shown.size(), std::size_t(1));
}

// Alt, the arrows and Enter on "за Tavrelin" put the focus on the menu bar for a moment; once
// the About window closes, the focus is on the control that had it, and Enter there presses
// the default button.
void Form1SettingsTest::focusComesBackAfterTheAboutWindowOpenedFromTheKeyboard()
{
    FormFixture f;
    f.pressKey(Qt::Key_F2);
    f.box(5)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), f.box(5));

    QWindow *mainWindow = f.window().windowHandle();
    for (Qt::Key key : {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
        QTest::keyClick(mainWindow, key);
    QTRY_VERIFY(openAboutWindow());
    QVERIFY(QTest::qWaitForWindowActive(openAboutWindow()));
    QTest::keyClick(openAboutWindow()->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!openAboutWindow());
    QTRY_VERIFY(f.window().isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), f.box(5));

    MessageRecorder &messages = f.messages;
    QTest::keyClick(mainWindow, Qt::Key_Return);
    QCOMPARE(messages.shown.size(), std::size_t(1));
}

void Form1SettingsTest::endingTheProgram_data()
{
    QTest::addColumn<EndingWay>("way");
    QTest::addColumn<bool>("dealt");
    QTest::newRow("Ctrl+X before a deal") << EndingWay::CtrlX << false;
    QTest::newRow("Ctrl+X in a game") << EndingWay::CtrlX << true;
    QTest::newRow("menu item") << EndingWay::MenuItem << true;
    QTest::newRow("button") << EndingWay::Button << true;
    QTest::newRow("close box") << EndingWay::CloseBox << true;
}

void Form1SettingsTest::endingTheProgram()
{
    QFETCH(EndingWay, way);
    QFETCH(bool, dealt);
    FormFixture f;
    MessageRecorder &messages = f.messages;
    if (dealt)
        f.pressKey(Qt::Key_F2);
    const int status = EventLoopSteps::run({[&] {
        switch (way) {
        case EndingWay::CtrlX: f.pressKey(Qt::Key_X, Qt::ControlModifier); break;
        case EndingWay::MenuItem: clickMenu(f.window(), 0, f.action("mnuExit")); break;
        case EndingWay::Button: QTest::mouseClick(f.button("Command3"), Qt::LeftButton); break;
        case EndingWay::CloseBox: f.form->windowHandle()->close(); break; // as the title bar asks
        }
    }});
    QCOMPARE(status, 0);
    QVERIFY(messages.shown.empty()); // no question asked
}

// Run in the event loop, where a request to end the program would show.
void Form1SettingsTest::nothingEndsTheProgramWhileAboutIsOpen()
{
    FormFixture f;
    QPointer<frmAbout> about;
    const int status = EventLoopSteps::run({
        [&] { f.action("mnuAbout")->trigger(); },
        [&] {
            about = openAboutWindow();
            QVERIFY(about);
        },
        [&] { QVERIFY(!f.form->windowHandle()->close()); }, // the close box, refused
        [&] { QTest::keyClick(f.form.get(), Qt::Key_Escape); },
        [&] { QTest::keyClick(f.form.get(), Qt::Key_X, Qt::ControlModifier); },
        [&] { QTest::keyClick(f.form.get(), Qt::Key_Return); },
        [&] { QTest::keyClick(f.form.get(), Qt::Key_F2); },
        [&] {
            QVERIFY(f.window().isVisible());
            QVERIFY(about && about->isVisible());
        },
    });
    QCOMPARE(status, EventLoopSteps::NothingEnded);
    QVERIFY(about);
    QVERIFY(f.box(FirstSlot)->isHidden()); // nor did a key deal
    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QTRY_VERIFY(!about);
    QVERIFY(WindowEnabled::isEnabled(&f.window()));
    QVERIFY(f.window().isVisible());
}

QTEST_MAIN(Form1SettingsTest)
#include "tst_form1_settings.moc"
