/*
 * Tests the runtime helpers: the random numbers in [0, 1) that feed the deals, the two-byte
 * integer part and the number texts, local date-times with their elapsed-time text, and the
 * placing of a frame on a screen. The checks that must end the program run in a child: main
 * answers a --integer-part argument by printing one integer part and returning before any test
 * starts, and ChildRun collects that run's output, errors and how it ended. initTestCase stops the
 * run unless local time observes daylight-saving time, because the wall-clock rows rely on local
 * time and UTC differing.
 */
#include "centredframe.h"
#include "childrun.h"
#include "datetime.h"
#include "numbertext.h"
#include "randomsource.h"

#include <QDateTime>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

using namespace runtime;

class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unitFromBitsStaysBelowOne_data();
    void unitFromBitsStaysBelowOne();
    void generatorYieldsUnitInterval();
    void seedsRepeatAndDiffer();
    void seedingFromClockTwiceInOneSecondDiffers();

    void integerPart_data();
    void integerPart();
    void integerPartOutOfRangeEndsTheProgram_data();
    void integerPartOutOfRangeEndsTheProgram();
    void numberTexts_data();
    void numberTexts();

    void timeText_data();
    void timeText();
    void wallClockDateTime_data();
    void wallClockDateTime();
    void dayZero();
    void emptyStartCountsAsMidnight();
    void systemClockIsLocalNow();

    void frameCentredOrKeptOnScreen_data();
    void frameCentredOrKeptOnScreen();
};

void TestRuntime::unitFromBitsStaysBelowOne_data()
{
    // Each row gives 32 random bits and the float they must become. Bits below what the float can
    // hold are dropped rather than rounded: 0x000000FF gives 0.
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<float>("expected");
    QTest::newRow("zero") << 0u << 0.0f;
    QTest::newRow("half") << 0x80000000u << 0.5f;
    // A plain float conversion of 0xFFFFFFFF / 2^32 rounds to exactly 1.
    QTest::newRow("largest draw") << 0xFFFFFFFFu << std::nextafter(1.0f, 0.0f);
    QTest::newRow("low bits dropped") << 0x000000FFu << 0.0f;
}

void TestRuntime::unitFromBitsStaysBelowOne()
{
    QFETCH(quint32, bits);
    QFETCH(float, expected);
    const float r = unitFromBits(bits);
    QCOMPARE(r, expected);
    // The range itself is also checked, independently of the exact expected value.
    QVERIFY(r >= 0.0f && r < 1.0f);
}

void TestRuntime::generatorYieldsUnitInterval()
{
    RandomGenerator generator;
    generator.seed(12345);
    float smallest = 1.0f, largest = 0.0f;
    // 200000 draws give enough samples for both ends of the interval to be reached within a
    // thousandth.
    for (int i = 0; i < 200000; ++i) {
        const float r = generator.next();
        QVERIFY2(r >= 0.0f && r < 1.0f, qPrintable(QString::number(double(r))));
        smallest = std::min(smallest, r);
        largest = std::max(largest, r);
    }
    // Spread over the whole interval, not stuck in a corner of it.
    QVERIFY(smallest < 0.001f);
    QVERIFY(largest > 0.999f);
}

void TestRuntime::seedsRepeatAndDiffer()
{
    // Equal seeds must give equal sequences, and a neighbouring seed a different one within 20
    // draws.
    RandomGenerator a, b, c;
    a.seed(7);
    b.seed(7);
    c.seed(8);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const float ra = a.next();
        QCOMPARE(b.next(), ra);
        differs = differs || c.next() != ra;
    }
    QVERIFY(differs);
}

void TestRuntime::seedingFromClockTwiceInOneSecondDiffers()
{
    RandomGenerator first, second;
    // Both seedings come well within one second, so the two sequences can differ only if the seed
    // reads the clock finer than whole seconds.
    first.seedFromClock();
    second.seedFromClock();
    std::vector<float> a, b;
    for (int i = 0; i < 15; ++i) {
        a.push_back(first.next());
        b.push_back(second.next());
    }
    QVERIFY(a != b);
}

void TestRuntime::integerPart_data()
{
    // integerPart floors rather than truncates: -0.5 gives -1. The ends of the range are those of
    // a two-byte signed integer, -32768 and 32767.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0.0 << 0;
    // The largest draw times 15 stays below 15 and gives 14, the top icon number.
    QTest::newRow("just below 15") << double(std::nextafter(1.0f, 0.0f)) * 15.0 << 14;
    QTest::newRow("whole") << 7.0 << 7;
    QTest::newRow("half") << 7.5 << 7;
    QTest::newRow("negative fraction floors down") << -0.5 << -1;
    QTest::newRow("largest") << 32767.9 << 32767;
    QTest::newRow("smallest") << -32768.0 << -32768;
}

void TestRuntime::integerPart()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(runtime::integerPart(value)), expected);
}

// Run in a child (see main): a value that does not fit must end the program, whatever the build type.
void TestRuntime::integerPartOutOfRangeEndsTheProgram_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("printed"); // empty: the program ends with the overflow error
    // The values are passed as text, so NaN and the infinities reach the child as strtod reads
    // them.
    QTest::newRow("largest") << "32767.9" << "32767";
    QTest::newRow("smallest") << "-32768" << "-32768";
    QTest::newRow("one above") << "32768" << "";
    QTest::newRow("one below") << "-32769" << "";
    QTest::newRow("fraction below smallest") << "-32768.5" << "";
    QTest::newRow("NaN") << "nan" << "";
    QTest::newRow("infinity") << "inf" << "";
    QTest::newRow("minus infinity") << "-inf" << "";
}

void TestRuntime::integerPartOutOfRangeEndsTheProgram()
{
    QFETCH(QString, value);
    QFETCH(QString, printed);
    // The integer part is taken in a child run in --integer-part mode, so a value that ends the
    // program ends only the child and this test can inspect how it went.
    const ChildRun run = ChildRun::of({QStringLiteral("--integer-part"), value});
    // A value in range must print its integer part and end normally; run.errors explains a
    // failure.
    if (!printed.isEmpty()) {
        QVERIFY2(!run.endedByError, qPrintable(run.errors));
        QCOMPARE(run.output.trimmed(), printed);
        return;
    }
    // Out of range: the child ends with an error, prints nothing, and names the value, as written
    // in the row, in its overflow message.
    QVERIFY(run.endedByError);
    QVERIFY(run.output.isEmpty());
    QVERIFY2(run.errors.contains(QStringLiteral("Overflow: the integer part of %1 does not fit in two bytes").arg(value)),
             qPrintable(run.errors));
}

void TestRuntime::numberTexts_data()
{
    // signedNumberText puts a blank where a minus sign would go for zero and positive values;
    // plainNumberText puts none. Neither groups digits, as the 32768 row shows.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("plainText");
    QTest::newRow("three") << qint64(3) << " 3" << "3";
    QTest::newRow("zero") << qint64(0) << " 0" << "0";
    QTest::newRow("fifteen") << qint64(15) << " 15" << "15";
    QTest::newRow("no grouping") << qint64(32768) << " 32768" << "32768";
    QTest::newRow("negative") << qint64(-3) << "-3" << "-3";
}

void TestRuntime::numberTexts()
{
    QFETCH(qint64, value);
    QFETCH(QString, signedText);
    QFETCH(QString, plainText);
    QCOMPARE(signedNumberText(value), signedText);
    QCOMPARE(plainNumberText(value), plainText);
}

void TestRuntime::timeText_data()
{
    // Elapsed time shows as hours, minutes and seconds of one day: whole days are dropped, so 25 h
    // 3 min 7 s shows as 01:03:07, and a negative difference shows by its size.
    constexpr qint64 s = 1000, m = 60 * s, h = 60 * m;
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("25 h 3 min 7 s") << 25 * h + 3 * m + 7 * s << "01:03:07";
    QTest::newRow("exactly 24 h") << 24 * h << "00:00:00";
    QTest::newRow("last second of a day") << 24 * h - s << "23:59:59";
    QTest::newRow("clock set back: absolute value") << -(50 * m) << "00:50:00";
    // The fraction is dropped: a second shows only once it has fully passed.
    QTest::newRow("fraction dropped") << 1999LL << "00:00:01";
    QTest::newRow("fraction below one second") << 999LL << "00:00:00";
    QTest::newRow("negative fraction dropped") << -1500LL << "00:00:01";
    // The most negative qint64 has no positive counterpart and must show as the largest value
    // does. Their sizes differ by 1 ms, and the largest value is 807 ms into its second, so the
    // second shown is the same.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << runtime::timeText(std::numeric_limits<qint64>::max());
}

void TestRuntime::timeText()
{
    QFETCH(qint64, msecs);
    QFETCH(QString, expected);
    QCOMPARE(runtime::timeText(msecs), expected);
}

void TestRuntime::initTestCase()
{
    // Local time and UTC must differ here, or a clock that read UTC would pass unseen.
    const QDateTime summer(QDate(2026, 7, 1), QTime(12, 0));
    // A zone with one constant offset would leave the put-forward and put-back rows untested, so
    // the summer and winter offsets must also differ from each other.
    QVERIFY2(summer.offsetFromUtc() != 0 && QDateTime(QDate(2026, 1, 1), QTime(12, 0)).offsetFromUtc() != summer.offsetFromUtc(),
             "run in a zone with daylight-saving time, as CTest does (TZ=Europe/Sofia)");
}

// The clock reads the wall clock: a difference is taken between two local times as the
// clock on the wall shows them, hours put forward or back included.
void TestRuntime::wallClockDateTime_data()
{
    QTest::addColumn<QDateTime>("dealt");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("difference");
    QTest::addColumn<QString>("caption");
    constexpr qint64 s = 1000, m = 60 * s, h = 60 * m;
    const QDate winterDay(2026, 12, 14);
    // Now earlier than dealt gives a negative difference; the caption shows only its size.
    QTest::newRow("ten minutes on, the clock set back an hour")
        << QDateTime(winterDay, QTime(10, 0)) << QDateTime(winterDay, QTime(9, 10)) << -50 * m << "00:50:00";
    QTest::newRow("25 h 3 min 7 s on") << QDateTime(winterDay, QTime(10, 0)) << QDateTime(winterDay.addDays(1), QTime(11, 3, 7))
                                       << 25 * h + 3 * m + 7 * s << "01:03:07";
    // 29 March 2026 at 3:00 the clocks go on to 4:00: one hour passes, two show.
    QTest::newRow("over the hour put forward") << QDateTime(QDate(2026, 3, 29), QTime(2, 30))
                                               << QDateTime(QDate(2026, 3, 29), QTime(4, 30)) << 2 * h << "02:00:00";
    // 25 October 2026 at 4:00 they go back to 3:00: four hours pass, three show.
    QTest::newRow("over the hour put back") << QDateTime(QDate(2026, 10, 25), QTime(2, 30))
                                            << QDateTime(QDate(2026, 10, 25), QTime(5, 30)) << 3 * h << "03:00:00";
    QTest::newRow("a summer afternoon") << QDateTime(QDate(2026, 7, 1), QTime(13, 0)) << QDateTime(QDate(2026, 7, 1), QTime(17, 45, 30))
                                        << 4 * h + 45 * m + 30 * s << "04:45:30";
}

void TestRuntime::wallClockDateTime()
{
    QFETCH(QDateTime, dealt);
    QFETCH(QDateTime, now);
    QFETCH(qint64, difference);
    QFETCH(QString, caption);
    // Both times are turned into DateTime from their local reading, so the difference is taken
    // between wall-clock values and ignores the hour actually gained or lost.
    const qint64 found = dateDifference(DateTime::fromLocal(dealt), DateTime::fromLocal(now));
    QCOMPARE(found, difference);
    QCOMPARE(runtime::timeText(found), caption);
}

// Day 0 is 30 December 1899 at midnight, local time.
void TestRuntime::dayZero()
{
    // Day zero maps to 0 ms; six in the morning of the next day is 24 + 6 = 30 hours later.
    QCOMPARE(DateTime::fromLocal(QDateTime(QDate(1899, 12, 30), QTime(0, 0))).msecs, 0LL);
    QCOMPARE(DateTime::fromLocal(QDateTime(QDate(1899, 12, 31), QTime(6, 0))).msecs, 30LL * 3600 * 1000);
}

void TestRuntime::emptyStartCountsAsMidnight()
{
    const DateTime now = DateTime::fromLocal(QDateTime(QDate(2026, 12, 14), QTime(13, 45, 12, 600)));
    // DateTime{} holds 0 ms, day zero at midnight, so the difference is whole days plus the time
    // of day; timeText drops the days and the 600 ms, leaving 13:45:12.
    QCOMPARE(runtime::timeText(dateDifference(DateTime{}, now)), QStringLiteral("13:45:12"));
}

void TestRuntime::systemClockIsLocalNow()
{
    // now() must fall between two local readings taken around it, which a clock reading UTC would
    // miss in a zone with an offset.
    const DateTime before = DateTime::fromLocal(QDateTime::currentDateTime());
    const DateTime now = SystemClock().now();
    const DateTime after = DateTime::fromLocal(QDateTime::currentDateTime());
    QVERIFY(before.msecs <= now.msecs && now.msecs <= after.msecs);
}

// A frame that fits stands centred on the available area; on an axis where it does not,
// its near edge is the area's, so its title bar stays on the screen.
void TestRuntime::frameCentredOrKeptOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1024, 768);
    // The leftover space is halved on each axis: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    QTest::newRow("fits") << screen << QSize(400, 300) << QPoint(312, 234);
    // An odd leftover rounds down: (1024 - 401) / 2 = 311.5 gives 311, and (768 - 301) / 2 = 233.5
    // gives 233.
    QTest::newRow("odd leftover") << screen << QSize(401, 301) << QPoint(311, 233);
    QTest::newRow("just as large") << screen << QSize(1024, 768) << QPoint(0, 0);
    QTest::newRow("too tall") << screen << QSize(400, 857) << QPoint(312, 0);
    // Even two pixels too tall puts the top edge on the area's top instead of centring at -1.
    QTest::newRow("two pixels too tall") << screen << QSize(400, 770) << QPoint(312, 0);
    QTest::newRow("too wide") << screen << QSize(1128, 300) << QPoint(0, 234);
    QTest::newRow("too wide and too tall") << screen << QSize(1128, 857) << QPoint(0, 0);
    // A panel along the top or the left edge takes its strip from the available area.
    const QRect belowPanel(0, 30, 1024, 738);
    // The area's top is added to the centring: 30 + (738 - 300) / 2 = 249.
    QTest::newRow("below a panel, fits") << belowPanel << QSize(400, 300) << QPoint(312, 249);
    QTest::newRow("below a panel, too tall") << belowPanel << QSize(400, 750) << QPoint(312, 30);
    const QRect beside(48, 0, 976, 768);
    // x takes the area's left edge, 48, since the frame is too wide; y is still centred.
    QTest::newRow("beside a panel, too wide") << beside << QSize(1000, 300) << QPoint(48, 234);
    // A second screen to the left of the first one.
    QTest::newRow("left screen, too wide") << QRect(-800, 0, 800, 600) << QSize(900, 400) << QPoint(-800, 100);
}

void TestRuntime::frameCentredOrKeptOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(runtime::centredFrameTopLeft(available, frame), expected);
}

int main(int argc, char **argv)
{
    // tst_runtime --integer-part <value>: prints the integer part, for the checks that must end the program.
    if (argc == 3 && qstrcmp(argv[1], "--integer-part") == 0) {
        // strtod turns text such as nan or -inf into the matching double, so the child sees
        // exactly the value a row names; for the rows expecting no output, the child must end
        // before printf.
        std::printf("%d\n", int(runtime::integerPart(std::strtod(argv[2], nullptr))));
        return 0;
    }
    // The application object is created only for the test run, after child mode has already
    // returned.
    QCoreApplication app(argc, argv);
    TestRuntime test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_runtime.moc"
