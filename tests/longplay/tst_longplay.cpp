// Long play: thousands of actions drawn at random on the real main window, with what
// must always hold checked after each one. TAVRELIN_SEED and TAVRELIN_ACTIONS choose
// the game; a failure names the seed and the step, so that the game can be replayed.

#include "form1.h"
#include "formprobe.h"
#include "invariants.h"
#include "messagerecorder.h"
#include "playmodel.h"
#include "playsources.h"
#include "randomplayer.h"

#include <QTest>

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

// The main window shown and active, with the clock, the deal source and the record of
// message boxes the test holds.
struct ShownForm
{
    explicit ShownForm(quint32 seed)
        : dealSource(seed)
        , form(&clock, &dealSource, &messages)
    {
        form.show();
        form.activateWindow();
    }

    SettableClock clock;
    SeededRandom dealSource;
    MessageRecorder messages;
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
    RandomPlayer player(probe, model, shown.clock, shown.dealSource, shown.messages, seed ^ 0x9e3779b9u);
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

QTEST_MAIN(LongPlayTest)
#include "tst_longplay.moc"
