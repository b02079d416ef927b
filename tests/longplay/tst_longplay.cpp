// Long play: thousands of actions drawn at random on the real main window, with what
// must always hold checked after each one. TAVRELIN_SEED and TAVRELIN_ACTIONS choose
// the game; a failure names the seed and the step, so that the game can be replayed.

#include "fittedlabel.h"
#include "form1.h"
#include "formprobe.h"
#include "invariants.h"
#include "messagebox.h"
#include "picturebox.h"
#include "playmodel.h"
#include "playsources.h"
#include "randomplayer.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <deque>

namespace {

quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("TAVRELIN_SEED").toUInt(&ok);
    return ok ? seed : 1;
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("TAVRELIN_ACTIONS", &ok);
    return ok && count > 0 ? count : 2000;
}

// Warnings of no interest here, thousands of times over: the test library's on a
// mouse event outside the window (the drops outside are meant), and the headless
// platform's on every menu it opens.
QtMessageHandler previousHandler = nullptr;
void quietOutsideDrops(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("Mouse event at "))
            || message == QLatin1String("This plugin does not support raise()")
            || message == QLatin1String("This plugin does not support grabbing the keyboard")))
        return;
    previousHandler(type, context, message);
}

// The main window shown and active, with the clock and the deal source the test holds.
struct ShownForm
{
    explicit ShownForm(quint32 seed)
        : dealSource(seed)
        , form(&clock, &dealSource)
    {
        form.show();
        form.activateWindow();
    }

    SettableClock clock;
    SeededRandom dealSource;
    Form1 form;
};

} // namespace

class LongPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomPlay();
    void failedChecksPastTheTwoByteLimit();
    void aDealEndsADragInProgress_data();
    void aDealEndsADragInProgress();
};

void LongPlayTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietOutsideDrops);
}

void LongPlayTest::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void LongPlayTest::randomPlay()
{
    const quint32 seed = seedFromEnvironment();
    const int count = actionsFromEnvironment();
    ShownForm shown(seed);
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));

    FormProbe probe(shown.form);
    PlayModel model;
    RandomPlayer player(probe, model, shown.clock, shown.dealSource, seed ^ 0x9e3779b9u);
    const auto fail = [&](int step, const QStringList &recent, const QStringList &broken) {
        const QString text = QStringLiteral("seed %1, after action %2 of %3:\n  %4\nlast actions:\n  %5\n"
                                            "replay: TAVRELIN_SEED=%1 TAVRELIN_ACTIONS=%3 tst_longplay randomPlay")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(count)
                                 .arg(broken.join(QStringLiteral("\n  ")), recent.join(QStringLiteral("\n  ")));
        QFAIL(qPrintable(text));
    };

    QStringList broken = brokenInvariants(probe, model, shown.clock.msecs());
    if (!broken.isEmpty())
        fail(0, {}, broken);

    QStringList recent;
    int deals = 0;
    int successes = 0;
    int aboutOpenings = 0;
    for (int step = 1; step <= count; ++step) {
        const bool wasDealt = model.dealt();
        const bool wasSolved = model.solved();
        const bool wasAbout = model.aboutOpen();
        const int failedBefore = model.failedChecks();
        recent << QStringLiteral("%1: %2").arg(step).arg(player.step(broken));
        if (recent.size() > 12)
            recent.removeFirst();
        broken << brokenInvariants(probe, model, shown.clock.msecs());
        if (!broken.isEmpty())
            return fail(step, recent, broken);
        deals += model.dealt() && (!wasDealt || model.failedChecks() < failedBefore || (wasSolved && !model.solved()));
        successes += model.solved() && !wasSolved;
        aboutOpenings += model.aboutOpen() && !wasAbout;
    }
    qInfo("seed %u: %d actions, about %d deals, %d solved, %d About windows", seed, count, deals, successes,
          aboutOpenings);
}

// Checked directly past the largest two-byte count: the count goes on, the message
// stays the failure text, and the success names the attempt after the last failure.
void LongPlayTest::failedChecksPastTheTwoByteLimit()
{
    ShownForm shown(7);
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));
    FormProbe probe(shown.form);
    QTest::keyClick(probe.mainWindowHandle(), Qt::Key_F2);
    QVERIFY(probe.button("Command1")->isEnabled());

    const QString fifteenWrong = QStringLiteral("Имате  15  грешни или непопълнени полета!  Направете  корекция.");
    int messages = 0;
    int otherTexts = 0;
    int negativeCounts = 0;
    QString last;
    runtime::setMessageBoxHandler([&](QWidget *, const QString &text, int style, const QString &) {
        ++messages;
        last = text;
        otherTexts += text != fifteenWrong || style != 16;
        negativeCounts += shown.form.board().Attempts() < 0;
    });
    for (int i = 0; i < 32768; ++i)
        shown.form.CheckBoard();
    QCOMPARE(messages, 32768);
    QCOMPARE(otherTexts, 0);
    QCOMPARE(negativeCounts, 0);
    QCOMPARE(shown.form.board().Attempts(), 32768);
    QVERIFY(probe.button("Command1")->isEnabled());
    for (int p = FirstSlot; p < BoxCount; ++p)
        QVERIFY(!probe.box(p)->isHidden());

    // Solved with real drags, checked with the button.
    for (int i = 0; i < TileCount; ++i) {
        const QRect from = probe.rectInWindow(probe.box(i));
        const QRect to = probe.rectInWindow(probe.box(FirstSlot + probe.iconShownIn(i)));
        probe.press(from.center());
        probe.move(to.center());
        probe.release(to.center());
    }
    probe.click(probe.button("Command1"));
    runtime::setMessageBoxHandler({});
    QCOMPARE(messages, 32769);
    QCOMPARE(last, QStringLiteral("Справихте се от 32769-и опит."));
    QCOMPARE(shown.form.board().Attempts(), 32768);
    QVERIFY(!probe.button("Command1")->isEnabled());
    QCOMPARE(shown.form.defaultButton(), probe.button("Command2"));

    // The next deal starts the count again.
    QTest::keyClick(probe.mainWindowHandle(), Qt::Key_F2);
    QCOMPARE(shown.form.board().Attempts(), 0);
}

void LongPlayTest::aDealEndsADragInProgress_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::newRow("a slot's drag, released on a tile") << FirstSlot + 6 << 6;
    QTest::newRow("a tile's drag, released on a slot") << 2 << FirstSlot + 4;
}

// F2 pressed while the mouse button holds a picture: the deal hides and shows every
// slot, and a slot that loses the mouse that way once kept its outline on the window.
void LongPlayTest::aDealEndsADragInProgress()
{
    QFETCH(int, source);
    QFETCH(int, target);
    ShownForm shown(3);
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));
    FormProbe probe(shown.form);
    QTest::keyClick(probe.mainWindowHandle(), Qt::Key_F2);
    probe.press(probe.rectInWindow(probe.box(0)).center());
    probe.release(probe.rectInWindow(probe.box(FirstSlot + 6)).center());
    QCOMPARE(probe.iconShownIn(FirstSlot + 6), shown.form.board().IconAt(FirstSlot + 6));

    const QPoint to = probe.rectInWindow(probe.box(target)).center();
    probe.press(probe.rectInWindow(probe.box(source)).center());
    probe.move(to);
    QVERIFY(!probe.dragOutline()->isHidden());
    QTest::keyClick(probe.mainWindowHandle(), Qt::Key_F2);
    probe.release(to);
    QVERIFY(probe.dragOutline()->isHidden());
    // The fresh deal stands: fifteen tiles with pictures, every slot empty.
    for (int p = 0; p < BoxCount; ++p)
        QCOMPARE(probe.iconShownIn(p) >= 0, p < FirstSlot);
}

QTEST_MAIN(LongPlayTest)
#include "tst_longplay.moc"
