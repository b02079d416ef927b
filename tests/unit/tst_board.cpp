/*
 * Tests the Board's tiles and the slots that follow them in one box table, driving DealBoard with
 * ScriptedRandom so that each draw, and the icon it yields, is known in advance. A deal fills the
 * tiles with distinct icons, empties the slots and resets the counts. MoveEntry shifts an entry
 * from one box to another. ScoreBoard compares each slot with its own icon and returns a
 * ScoreResult. The helpers read the whole table back through IconAt, so a test can compare a board
 * against an expected vector or check that each icon appears exactly once; most tests call
 * dealInOrder first to get a known layout in which tile k holds icon k.
 */
#include "board.h"
#include "icontable.h"
#include "randomsource.h"
#include "scriptedrandom.h"

#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// Numbers that deal the icons in the given order, one draw each.
std::vector<float> numbersDealing(const std::vector<int> &icons)
{
    // Each icon gets one number from numberFor, so a deal reading this list meets no repeated icon
    // and rejects no draw, as long as the given icons are distinct.
    std::vector<float> numbers;
    for (int k : icons)
        numbers.push_back(numberFor(k));
    return numbers;
}

// Reads only the tiles, boxes 0 to TileCount-1, in box order.
std::vector<int> tiles(const Board &board)
{
    std::vector<int> result;
    for (int p = 0; p < TileCount; ++p)
        result.push_back(board.IconAt(p));
    return result;
}

// Reads every box, tiles then slots, so that a comparison also catches a change in the slots.
std::vector<int> entries(const Board &board)
{
    std::vector<int> result;
    for (int p = 0; p < BoxCount; ++p)
        result.push_back(board.IconAt(p));
    return result;
}

// Every icon number once in the board table, every other entry -1.
bool isPlacement(const Board &board)
{
    // seen counts each icon. An entry outside -1 and 0..IconCount-1 fails at once, and the final
    // test rejects both a missing icon (count 0) and a duplicate (count 2). An undealt board of
    // zeros fails because icon 0 is counted once per box.
    std::vector<int> seen(IconCount, 0);
    for (int p = 0; p < BoxCount; ++p) {
        const int entry = board.IconAt(p);
        if (entry == -1)
            continue;
        if (entry < 0 || entry >= IconCount)
            return false;
        ++seen[static_cast<std::size_t>(entry)];
    }
    return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

// With the order 0, 1, ..., 14 each draw is accepted in turn, so tile k ends with icon k and every
// slot is emptied.
void dealInOrder(Board &board)
{
    std::vector<int> order(IconCount);
    for (int k = 0; k < IconCount; ++k)
        order[static_cast<std::size_t>(k)] = k;
    ScriptedRandom random(numbersDealing(order));
    board.DealBoard(random);
}

// Puts each tile's picture onto its own slot.
void solve(Board &board)
{
    // The tile's icon is used as the slot offset: a tile holding icon 6 goes to slot FirstSlot +
    // 6. Tiles already emptied are skipped, so icons moved out earlier stay where they were put.
    for (int tile = 0; tile < TileCount; ++tile)
        if (board.IconAt(tile) != -1)
            board.MoveEntry(FirstSlot + board.IconAt(tile), tile);
}

// The failure text a check returns when no slot holds its own icon, as right after a deal; several
// tests share it.
const QString fifteenWrong = QStringLiteral("Имате  15  грешни или непопълнени полета!  Направете  корекция.");

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    void startsAtZero();
    void dealRejectsRepeatsAndKeepsDrawing();
    void dealMapsExtremeNumbers_data();
    void dealMapsExtremeNumbers();
    void lastTileWaitsForTheIconLeft();
    void dealStartsAfreshFromAnyState_data();
    void dealStartsAfreshFromAnyState();
    void dealsContinueOneSequence();

    void moveEntry_data();
    void moveEntry();
    void moveBeforeTheFirstDeal();
    void movesKeepAPlacement();

    void score_data();
    void score();
    void scoreCountsRightSlotsAgain();
    void scoreJudgesOnlySlotsAgainstTheirOwnIcon();
    void failedChecksPastTheTwoByteLimitKeepCounting();
};

// A board that was never dealt holds zeros, not -1, in every box and is not fresh; the deal tests
// below show a deal setting IsFresh.
void TestBoard::startsAtZero()
{
    const Board board;
    QCOMPARE(entries(board), std::vector<int>(BoxCount, 0));
    QCOMPARE(board.Attempts(), 0);
    QCOMPARE(board.RightCount(), 0);
    QCOMPARE(board.IsFresh(), false);
}

void TestBoard::dealRejectsRepeatsAndKeepsDrawing()
{
    // 0.5 gives 7 to tile 0; the second 0.5 is 7 again and is rejected; 0.2 gives 3 to tile 1.
    std::vector<float> numbers{0.5f, 0.5f, 0.2f};
    // The remaining icons follow once each, so the deal ends after exactly these numbers and
    // taken() can be compared with the list size.
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14})
        numbers.push_back(numberFor(k));
    ScriptedRandom random(numbers);
    Board board;
    board.DealBoard(random);

    // IconAt returns qint16, so the expected values are cast to compare with the same type.
    QCOMPARE(board.IconAt(0), qint16(7));
    QCOMPARE(board.IconAt(1), qint16(3));
    QCOMPARE(tiles(board), (std::vector<int>{7, 3, 0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}));
    QCOMPARE(random.taken(), numbers.size()); // 15 draws plus the one rejected
    QVERIFY(board.IsFresh());
    // Every slot, from FirstSlot to the end of the table, must be empty (-1) after a deal.
    for (int p = FirstSlot; p < BoxCount; ++p)
        QCOMPARE(board.IconAt(p), qint16(-1));
}

void TestBoard::dealMapsExtremeNumbers_data()
{
    // The deal maps a number r to icon int(r * 15); these rows sit at both ends of [0, 1) and on
    // either side of a step between icons.
    QTest::addColumn<float>("first");
    QTest::addColumn<int>("icon");
    QTest::newRow("zero") << 0.0f << 0;
    // The largest float below 1, times 15, is just under 15 and gives 14, the highest icon; a
    // number just below 1/15 gives a product just below 1, hence icon 0.
    QTest::newRow("largest single below one") << std::nextafter(1.0f, 0.0f) << 14;
    QTest::newRow("just below a boundary") << std::nextafter(1.0f / 15.0f, 0.0f) << 0;
    QTest::newRow("on a boundary") << 0.2f << 3; // 0.2f * 15 is just above 3 in double precision
}

void TestBoard::dealMapsExtremeNumbers()
{
    QFETCH(float, first);
    QFETCH(int, icon);
    std::vector<float> numbers{first};
    // The other 14 icons follow once each so the deal can finish; the icon under test is left out
    // so that it is never drawn a second time.
    for (int k = 0; k < IconCount; ++k)
        if (k != icon)
            numbers.push_back(numberFor(k));
    ScriptedRandom random(numbers);
    Board board;
    board.DealBoard(random);
    QCOMPARE(int(board.IconAt(0)), icon);
    QVERIFY(isPlacement(board));
}

void TestBoard::lastTileWaitsForTheIconLeft()
{
    // Tiles 0 to 13 get icons 14 down to 1, which leaves icon 0 as the one icon tile 14 can
    // accept.
    std::vector<float> numbers = numbersDealing({14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // Three draws for tile 14 name icons already dealt before 0 comes.
    for (int k : {14, 1, 7, 0})
        numbers.push_back(numberFor(k));
    ScriptedRandom random(numbers);
    Board board;
    board.DealBoard(random);
    QCOMPARE(board.IconAt(14), qint16(0));
    // 14 draws for the first tiles plus four for the last one: three rejected and then icon 0.
    QCOMPARE(random.taken(), numbers.size());
}

void TestBoard::dealStartsAfreshFromAnyState_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("start-up") << "start";
    QTest::newRow("moves") << "moves";
    QTest::newRow("failed checks") << "failed";
    QTest::newRow("success") << "solved";
}

void TestBoard::dealStartsAfreshFromAnyState()
{
    QFETCH(QString, before);
    Board board;
    // Each state other than start leaves something a deal has to clear: moved entries in the slots
    // and, after checks, an attempt count or right count left by ScoreBoard.
    if (before != "start") {
        dealInOrder(board);
        board.MoveEntry(20, 3);
        board.MoveEntry(16, 1);
        if (before == "failed") {
            board.ScoreBoard();
            board.ScoreBoard();
        } else if (before == "solved") {
            solve(board);
            board.ScoreBoard();
        }
    }

    // A seeded generator gives a repeatable deal; the result is checked as a placement, not as
    // particular icons.
    runtime::RandomGenerator generator;
    generator.seed(99);
    board.DealBoard(generator);

    QCOMPARE(board.Attempts(), 0);
    QCOMPARE(board.RightCount(), 0);
    QVERIFY(isPlacement(board));
    for (int p = FirstSlot; p < BoxCount; ++p)
        QCOMPARE(board.IconAt(p), qint16(-1));
}

void TestBoard::dealsContinueOneSequence()
{
    runtime::RandomGenerator generator;
    generator.seed(2026);
    // RecordingRandom passes the generator's numbers through and keeps each one, so the test can
    // tell where the first deal's draws end.
    RecordingRandom recording(generator);
    Board board;
    board.DealBoard(recording);
    const std::vector<int> firstDeal = tiles(board);
    const std::size_t firstCount = recording.numbers().size();
    board.DealBoard(recording);
    const std::vector<int> secondDeal = tiles(board);

    QVERIFY(firstCount >= 15);
    // The second deal must go on with new numbers from the same sequence rather than start it
    // over.
    QVERIFY(firstDeal != secondDeal);

    // The second deal is the one made from the numbers that follow the first deal's.
    const std::vector<float> &all = recording.numbers();
    // The slice holds exactly the numbers the second deal drew; a new board dealt from it must
    // match that deal, and taken() shows no number was left over.
    ScriptedRandom rest(std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(firstCount), all.end()));
    Board replay;
    replay.DealBoard(rest);
    QCOMPARE(tiles(replay), secondDeal);
    QCOMPARE(rest.taken(), all.size() - firstCount);
}

void TestBoard::moveEntry_data()
{
    // Each row names one move and the two boxes' entries afterwards; every other box must keep its
    // entry.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("targetAfter");
    QTest::addColumn<int>("sourceAfter");
    // Tile i holds icon i, slots 25 and 26 their own icons 10 and 11, every other slot -1.
    QTest::newRow("tile onto empty slot") << 20 << 5 << 5 << -1;
    QTest::newRow("onto itself") << 4 << 4 << -1 << -1;
    QTest::newRow("empty slot onto itself") << 22 << 22 << -1 << -1;
    QTest::newRow("from an empty source") << 7 << 18 << -1 << -1;
    QTest::newRow("slot onto slot, both empty") << 15 << 29 << -1 << -1;
}

void TestBoard::moveEntry()
{
    QFETCH(int, target);
    QFETCH(int, source);
    QFETCH(int, targetAfter);
    QFETCH(int, sourceAfter);

    Board board;
    dealInOrder(board);
    // Two icons on their own slots, so that the check leaves a count a move must keep.
    board.MoveEntry(FirstSlot + 10, 10);
    board.MoveEntry(FirstSlot + 11, 11);
    // The check finds the two placed icons but fails, leaving RightCount at 2 and Attempts at 1:
    // nonzero values that a move must not touch.
    board.ScoreBoard();
    QCOMPARE(board.RightCount(), 2);
    const std::vector<int> before = entries(board);
    const int attempts = board.Attempts();
    const int rightCount = board.RightCount();

    board.MoveEntry(target, source);

    // The source is written first so that, when source and target are the same box, the target's
    // expected value is the one that stands.
    std::vector<int> expected = before;
    expected[static_cast<std::size_t>(source)] = sourceAfter;
    expected[static_cast<std::size_t>(target)] = targetAfter;
    QCOMPARE(entries(board), expected);
    // A move changes only the boxes; the counts from the last check stay until the next ScoreBoard
    // or deal.
    QCOMPARE(board.Attempts(), attempts);
    QCOMPARE(board.RightCount(), rightCount);
}

void TestBoard::moveBeforeTheFirstDeal()
{
    Board board;
    // Before any deal every box holds 0, so moving box 9 onto box 3 copies that 0 and leaves -1
    // behind in box 9.
    board.MoveEntry(3, 9);
    QCOMPARE(board.IconAt(3), qint16(0));
    QCOMPARE(board.IconAt(9), qint16(-1));

    // The later deal still fills every tile, the emptied box 9 included, and clears the slots.
    dealInOrder(board);
    QVERIFY(isPlacement(board));
    QCOMPARE(board.IconAt(9), qint16(9));
}

void TestBoard::movesKeepAPlacement()
{
    runtime::RandomGenerator generator;
    generator.seed(5);
    Board board;
    board.DealBoard(generator);
    // Any sequence of moves onto empty boxes, as the window makes them.
    for (int i = 0; i < 5000; ++i) {
        // next() lies in [0, 1), so the product truncates to a box index from 0 to BoxCount-1.
        const int target = static_cast<int>(generator.next() * BoxCount);
        const int source = static_cast<int>(generator.next() * BoxCount);
        if (board.IconAt(target) == -1)
            board.MoveEntry(target, source);
        // Checked after each move, so the first move that loses or duplicates an icon fails at its
        // own step.
        QVERIFY(isPlacement(board));
    }
}

void TestBoard::score_data()
{
    QTest::addColumn<int>("placed");         // icons 0 .. placed-1 on their own slots
    QTest::addColumn<int>("failedBefore");   // failed checks made before this one
    QTest::addColumn<int>("rightCount");
    QTest::addColumn<bool>("solved");
    // Attempts counts failed checks: a failing check adds one and a solving check does not, so a
    // solve on the first try reports 0.
    QTest::addColumn<int>("attemptsAfter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<runtime::MessageIcon>("icon");

    const auto critical = runtime::MessageIcon::Critical, information = runtime::MessageIcon::Information;
    // Right after a deal every slot is empty, so no slot is right and the check fails with the
    // fifteenWrong text.
    QTest::newRow("right after a deal") << 0 << 0 << 0 << false << 1 << fifteenWrong << critical;
    QTest::newRow("three wrong") << 12 << 0 << 12 << false << 1
                                 << "Имате  3  грешни или непопълнени полета!  Направете  корекция." << critical;
    // Four failed checks before this one, plus this failing one, give 5 attempts.
    QTest::newRow("one wrong") << 14 << 4 << 14 << false << 5
                               << "Имате  1  грешни или непопълнени полета!  Направете  корекция." << critical;
    // A solving check names the attempt as failed checks plus one: no failures give the first
    // attempt, ten failures the eleventh.
    QTest::newRow("first attempt") << 15 << 0 << 15 << true << 0 << "Справихте се отлично от 1-и опит!!!" << information;
    QTest::newRow("second attempt") << 15 << 1 << 15 << true << 1 << "Справихте се от 2-и опит." << information;
    QTest::newRow("third attempt") << 15 << 2 << 15 << true << 2 << "Справихте се от 3-и опит." << information;
    QTest::newRow("eleventh attempt") << 15 << 10 << 15 << true << 10 << "Справихте се от 11-и опит." << information;
}

void TestBoard::score()
{
    QFETCH(int, placed);
    QFETCH(int, failedBefore);
    QFETCH(int, rightCount);
    QFETCH(bool, solved);
    QFETCH(int, attemptsAfter);
    QFETCH(QString, text);
    QFETCH(runtime::MessageIcon, icon);

    Board board;
    dealInOrder(board);
    // These checks run while every slot is empty, so each must fail and add one attempt.
    for (int i = 0; i < failedBefore; ++i)
        QVERIFY(!board.ScoreBoard().solved);
    // dealInOrder put icon k on tile k, so this moves icons 0 to placed-1 onto their own slots.
    for (int k = 0; k < placed; ++k)
        board.MoveEntry(FirstSlot + k, k);
    const std::vector<int> before = entries(board);

    const ScoreResult result = board.ScoreBoard();

    std::vector<int> rightSlots;
    for (int k = 0; k < placed; ++k)
        rightSlots.push_back(FirstSlot + k);
    QCOMPARE(result.rightSlots, rightSlots);
    QCOMPARE(result.rightCount, rightCount);
    QCOMPARE(board.RightCount(), rightCount);
    QCOMPARE(result.solved, solved);
    QCOMPARE(result.attempts, attemptsAfter);
    QCOMPARE(board.Attempts(), attemptsAfter);
    QCOMPARE(result.text, text);
    QCOMPARE(result.icon, icon);
    // Scoring only reads the boxes: the table must be exactly as it was before the check.
    QCOMPARE(entries(board), before);
}

void TestBoard::scoreCountsRightSlotsAgain()
{
    Board board;
    dealInOrder(board);
    board.MoveEntry(15, 0);
    board.MoveEntry(29, 14);
    // Both checks fail on the same board, so the second must find the same slots and text but
    // count one more attempt.
    const ScoreResult first = board.ScoreBoard();
    const ScoreResult second = board.ScoreBoard();
    QCOMPARE(second.rightSlots, first.rightSlots);
    QCOMPARE(second.rightSlots, (std::vector<int>{15, 29}));
    QCOMPARE(second.rightCount, 2);
    QCOMPARE(second.text, first.text);
    QCOMPARE(first.attempts, 1);
    QCOMPARE(second.attempts, 2);
}

void TestBoard::scoreJudgesOnlySlotsAgainstTheirOwnIcon()
{
    // All icons still in the tiles: tile k holds icon k, but tiles are not judged.
    Board board;
    dealInOrder(board);
    QCOMPARE(board.ScoreBoard().rightCount, 0);

    // Every slot holds its neighbour's icon.
    for (int k = 0; k < IconCount; ++k)
        board.MoveEntry(FirstSlot + (k + 1) % IconCount, k);
    // Icon k lands on slot FirstSlot + k + 1, and icon 14 wraps round to slot FirstSlot, so every
    // slot is filled yet none holds its own icon.
    const ScoreResult result = board.ScoreBoard();
    QCOMPARE(result.rightCount, 0);
    QVERIFY(result.rightSlots.empty());
    QCOMPARE(result.text, fifteenWrong);
}

void TestBoard::failedChecksPastTheTwoByteLimitKeepCounting()
{
    Board board;
    dealInOrder(board);
    // 32768 is one past 32767, the largest two-byte signed value; the count must go past it
    // without wrapping to a negative number.
    ScoreResult result;
    for (int i = 0; i < 32768; ++i)
        result = board.ScoreBoard();
    QCOMPARE(board.Attempts(), 32768);
    QCOMPARE(result.attempts, 32768);
    QCOMPARE(result.text, fifteenWrong);

    // dealInOrder left icon k on tile k and the failed checks moved nothing, so solve fills every
    // slot with its own icon.
    solve(board);
    result = board.ScoreBoard();
    QVERIFY(result.solved);
    QCOMPARE(result.text, QStringLiteral("Справихте се от 32769-и опит."));
    // The solving check does not add to Attempts, even though its text names attempt 32769.
    QCOMPARE(board.Attempts(), 32768);
}

// Board needs no application object, so the entry point that creates none is enough.
QTEST_APPLESS_MAIN(TestBoard)
#include "tst_board.moc"
