// The whole program, played as a player plays it: the real binary on an X server with a
// window manager, the real pointer and keyboard (XTEST), and the screen read back pixel by
// pixel. Every wait is bounded; a step that fails saves its screenshot in the working folder.

#include "boardview.h"
#include "closerequest.h"
#include "colours.h"
#include "coverwindow.h"
#include "gameprocess.h"
#include "screen.h"
#include "timeouts.h"
#include "windowicon.h"
#include "xinput.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using Rule = std::function<QString(const BoardView &)>;

const QString MainTitle = QStringLiteral("^Tavrelin$");
const QString ResultTitle = QStringLiteral("^Резултат$");
const QString AboutTitle = QStringLiteral("^About Tavrelin$");

// The three push buttons, by the number in their names.
constexpr int CheckButton = 1; // "Край на подредбата"
constexpr int DealButton = 2;  // "Нов пъзел"
constexpr int ExitButton = 3;  // "Изход от програмата"

// A button's caption is drawn black when it is enabled and grey when it is disabled.
bool captionEnabled(const BoardView &view, int command)
{
    return view.captionDarkness(command) < 80;
}

bool captionDisabled(const BoardView &view, int command)
{
    return view.captionDarkness(command) > 100;
}

BoardState startBoard()
{
    BoardState state;
    for (int p = FirstSlot; p < BoxCount; ++p)
        state.at(p).shown = false;
    return state;
}

// What a drop does, as the player sees it: a shown box that holds no picture takes the
// dragged box's picture, and the dragged box is left empty. Anything else changes nothing.
void drop(BoardState &state, int target, int source)
{
    if (!state.at(target).shown || !state.at(source).shown || state.at(target).icon >= 0)
        return;
    const int moved = state.at(source).icon;
    state.at(source).icon = -1;
    state.at(target).icon = moved;
}

// What a check does to the board: every slot that holds its own icon is hidden.
void hideRightSlots(BoardState &state)
{
    for (int k = 0; k < TileCount; ++k)
        if (state.at(FirstSlot + k).icon == k)
            state.at(FirstSlot + k).shown = false;
}

// Which message box icon a rectangle of the screen shows: Qt's critical icon is a red
// disc, its information icon a blue letter on white.
QString messageIconComplaint(const QImage &shot, const QRect &box, bool critical)
{
    int red = 0;
    int blue = 0;
    const QRect area = box.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) > 190 && qGreen(p) < 70 && qBlue(p) < 70)
                ++red;
            if (qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80)
                ++blue;
        }
    if (critical && red < 100)
        return QStringLiteral("the message box shows no critical icon (%1 red pixels)").arg(red);
    if (!critical && (blue < 10 || red > 20))
        return QStringLiteral("the message box shows no information icon (%1 blue, %2 red pixels)").arg(blue).arg(red);
    return {};
}

// What a window asks of the window manager: a fixed size (its least and greatest sizes
// are its size), a close box, and neither a minimise nor a maximise box nor function.
QString fixedWindowComplaint(const QString &windowId, QSize size)
{
    const QString sizes = XInput::windowProperty(windowId, QStringLiteral("WM_NORMAL_HINTS"));
    const QString fixed = QStringLiteral("%1 by %2").arg(size.width()).arg(size.height());
    if (!sizes.contains(QStringLiteral("minimum size: ") + fixed) || !sizes.contains(QStringLiteral("maximum size: ") + fixed))
        return QStringLiteral("the window is not fixed at %1: %2").arg(fixed, sizes.simplified());
    // _MOTIF_WM_HINTS: flags, functions, decorations. Bit 0 of the latter two inverts them.
    const QString motif = XInput::windowProperty(windowId, QStringLiteral("_MOTIF_WM_HINTS"));
    const QStringList fields = motif.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (fields.size() < 3)
        return QStringLiteral("the window sets no Motif hints, so the window manager gives it every box");
    bool ok = true;
    const uint flags = fields.at(0).trimmed().toUInt(&ok, 16);
    const uint functions = fields.at(1).trimmed().toUInt(&ok, 16);
    const uint decorations = fields.at(2).trimmed().toUInt(&ok, 16);
    constexpr uint all = 0x1, minimise = 0x8, maximise = 0x10, close = 0x20;
    if (!(flags & 0x1) || (functions & all) || (functions & (minimise | maximise)) || !(functions & close))
        return QStringLiteral("the window's functions allow minimising or maximising, or forbid closing: %1").arg(motif.simplified());
    if ((flags & 0x2) && ((decorations & all) || (decorations & 0x60)))
        return QStringLiteral("the window asks for a minimise or maximise box: %1").arg(motif.simplified());
    return {};
}

// Empty when the window's frame, as the window manager draws it, stands centred on the
// screen: as far from the left edge as from the right, and from the top as from the bottom,
// but for the one pixel an odd difference leaves over. Waits a while, as a window may be
// centred again once its frame is known.
QString centredComplaint(const QString &windowId)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QString complaint;
    const QDeadlineTimer deadline(Timeouts::Window);
    do {
        const auto frame = XInput::frameRect(windowId);
        if (!frame) {
            complaint = QStringLiteral("the window's frame cannot be read");
        } else {
            const int left = frame->left() - screen.left();
            const int right = screen.right() - frame->right();
            const int top = frame->top() - screen.top();
            const int bottom = screen.bottom() - frame->bottom();
            if (qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1)
                return {};
            complaint = QStringLiteral("the frame is not centred: %1 px from the left edge, %2 from the right, %3 from the top, %4 from the bottom")
                            .arg(left).arg(right).arg(top).arg(bottom);
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return complaint;
}

// Empty when the window's frame stands where it belongs on the screen, on each axis: centred
// where it fits (as centredComplaint, but for the pixel that the program's scaled coordinates
// may round either way), and where it does not, with its near edge at the screen's, give or
// take that pixel, so that the title bar is on the screen. Waits a while, as a window may be
// placed again once its frame is known.
QString placementComplaint(const QString &windowId)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto axisComplaint = [](const char *axis, int screenStart, int screenLength, int start, int length) {
        const int before = start - screenStart;
        const int after = screenStart + screenLength - (start + length);
        if (length <= screenLength ? qAbs(before - after) <= 2 : qAbs(before) <= 1)
            return QString();
        return QStringLiteral("%1: the frame of %2 px starts %3 px from the screen's edge and ends %4 px before its far edge")
            .arg(QLatin1String(axis)).arg(length).arg(before).arg(after);
    };
    QString complaint;
    const QDeadlineTimer deadline(Timeouts::Window);
    do {
        const auto frame = XInput::frameRect(windowId);
        if (!frame) {
            complaint = QStringLiteral("the window's frame cannot be read");
        } else {
            complaint = axisComplaint("across", screen.left(), screen.width(), frame->left(), frame->width());
            if (complaint.isEmpty())
                complaint = axisComplaint("down", screen.top(), screen.height(), frame->top(), frame->height());
            if (complaint.isEmpty())
                return {};
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return complaint;
}

// The items of a menu bar: runs of columns holding dark text, apart by more than the
// blank between two words of one caption.
QList<QRect> menuBarItems(const QImage &shot, const QRect &strip)
{
    QList<QRect> items;
    int gap = 1000;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        bool text = false;
        for (int y = strip.top(); y <= strip.bottom() && !text; ++y)
            text = qGray(shot.pixel(x, y)) < 110;
        if (text) {
            if (gap > 9 || items.isEmpty())
                items.append(QRect(x, strip.top(), 1, strip.height()));
            else
                items.last().setRight(x);
            gap = 0;
        } else {
            ++gap;
        }
    }
    return items;
}

// One run of the program, with its client area found on the screen and the fifteen icons
// read from the background before any deal.
class Game
{
public:
    bool start(QString *why)
    {
        if (!m_process.start(why))
            return false;
        // The window may move once more when its frame becomes known: read it once centred.
        m_centring = centredComplaint(m_process.mainWindowId());
        const QString shown = Screen::waitUntil(
            [this](const QImage &shot) {
                const auto origin = Screen::findClientOrigin(shot);
                if (!origin)
                    return QStringLiteral("the background's field is nowhere on the screen");
                m_origin = *origin;
                m_icons = IconCatalogue(BoardView(shot, m_origin));
                return m_icons.complaint();
            },
            Timeouts::Start, QStringLiteral("window-shown"));
        if (!shown.isEmpty()) {
            *why = shown;
            return false;
        }
        const auto rect = XInput::windowRect(m_process.mainWindowId());
        if (!rect) {
            *why = QStringLiteral("xwininfo cannot read the main window");
            return false;
        }
        m_windowRect = *rect;
        return true;
    }

    BoardView look() const { return BoardView(Screen::grab(), m_origin); }
    const IconCatalogue &icons() const { return m_icons; }
    QPoint origin() const { return m_origin; }
    QRect windowRect() const { return m_windowRect; }
    // Empty when the main window stood centred on the screen once started.
    QString centring() const { return m_centring; }
    GameProcess &process() { return m_process; }

    // Waits until the screen shows what the rule asks; empty when it did.
    QString expect(const Rule &rule, const QString &step) const
    {
        return Screen::waitUntil([&](const QImage &shot) { return rule(BoardView(shot, m_origin)); }, Timeouts::Screen, step);
    }
    // After an action that must change nothing: waits a while, then judges one shot.
    QString expectUnchanged(const Rule &rule, const QString &step) const
    {
        return Screen::afterSettling([&](const QImage &shot) { return rule(BoardView(shot, m_origin)); }, step);
    }
    QString expectBoard(const BoardState &state, const QString &step) const
    {
        return expect([&](const BoardView &view) { return boardComplaint(view, m_icons, state); }, step);
    }

    void dragBox(int source, int target) const
    {
        const BoardView view(QImage(), m_origin);
        XInput::drag(view.centreOf(source), view.centreOf(target));
    }
    void clickCommand(int command) const { XInput::click(BoardView(QImage(), m_origin).centreOfCommand(command)); }

    // Waits for the result box, judges its icon, closes it with Enter. Empty when all went well.
    QString closeResultBox(bool critical, const QString &step) const
    {
        const QString id = XInput::waitForWindow(ResultTitle, Timeouts::Window);
        if (id.isEmpty())
            return QStringLiteral("%1: no message box titled Резултат (screenshot: %2)").arg(step, Screen::save(Screen::grab(), step));
        const auto box = XInput::windowRect(id);
        if (!box)
            return QStringLiteral("%1: xwininfo cannot read the message box").arg(step);
        const QString icon = Screen::waitUntil([&](const QImage &shot) { return messageIconComplaint(shot, *box, critical); },
                                               Timeouts::Screen, step);
        if (!icon.isEmpty())
            return icon;
        XInput::key(QStringLiteral("Return"));
        if (!XInput::waitForNoWindow(ResultTitle, Timeouts::Window))
            return QStringLiteral("%1: Enter did not close the message box").arg(step);
        return {};
    }

private:
    GameProcess m_process;
    QPoint m_origin;
    IconCatalogue m_icons;
    QRect m_windowRect;
    QString m_centring;
};

// Right after a deal: every slot shown and empty (lavender), the tiles holding the fifteen
// icons in some order, the clock label showing, "Край на подредбата" enabled. `dealt`
// receives the board as seen.
QString dealtComplaint(const BoardView &view, const IconCatalogue &icons, BoardState *dealt)
{
    BoardState state;
    std::array<bool, TileCount> seen{};
    for (int tile = 0; tile < TileCount; ++tile) {
        const int icon = icons.identify(view.inside(tile));
        if (icon < 0)
            return QStringLiteral("tile %1 holds none of the fifteen icons").arg(tile);
        if (seen.at(icon))
            return QStringLiteral("icon %1 is dealt twice").arg(icon);
        seen.at(icon) = true;
        state.at(tile).icon = icon;
    }
    if (const QString board = boardComplaint(view, icons, state); !board.isEmpty())
        return board;
    if (!view.clockShowsDigits())
        return QStringLiteral("the clock label is not shown");
    if (!captionEnabled(view, CheckButton))
        return QStringLiteral("\"Край на подредбата\" is not enabled");
    if (dealt)
        *dealt = state;
    return {};
}

// F2 deals, and the deal is seen on screen; `dealt` receives the board as seen.
QString dealWithF2(Game &game, BoardState *dealt)
{
    XInput::key(QStringLiteral("F2"));
    return game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), dealt); },
                       QStringLiteral("dealt"));
}

// After a success: every slot hidden, so the board shows the background's icons and no
// lavender anywhere.
QString solvedComplaint(const BoardView &view, const IconCatalogue &icons, const BoardState &solved)
{
    if (const QString board = boardComplaint(view, icons, solved); !board.isEmpty())
        return board;
    if (view.clientHolds(Colours::Lavender))
        return QStringLiteral("a lavender slot is still in view");
    return {};
}

} // namespace

// The ways the player ends the program, as rows of a test.
enum class EndingWay { Button, MenuItem, CloseBox };
Q_DECLARE_METATYPE(EndingWay)

class Playthrough : public QObject
{
    Q_OBJECT

private slots:
    void startAndDeal();
    void twoStartsDealDifferently();
    void playWholeGame();
    void aboutWindowAndExit();
    void endingTheProgram_data();
    void endingTheProgram();
    void enterChecksAfterAClickedDeal();
    void aCoveredBoxTakesNoDrop();
    void aMenuOpenedDuringADragDropsNothing();
    void scaledWindowsKeepTheirTitleBarsOnScreen_data();
    void scaledWindowsKeepTheirTitleBarsOnScreen();
};

#define CHECK_STEP(complaint)                                                                                          \
    do {                                                                                                               \
        const QString complaintText = (complaint);                                                                     \
        QVERIFY2(complaintText.isEmpty(), qPrintable(complaintText));                                                  \
    } while (false)

// The start screen, Enter dealing while the focus is on a tile, Esc doing nothing, and F2
// dealing afresh in the middle of a game.
void Playthrough::startAndDeal()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));

    // The client area is 751 x 546 at the bottom of the window, under the menu bar.
    const QRect window = game.windowRect();
    QCOMPARE(window.width(), 751);
    QCOMPARE(game.origin().x(), window.left());
    QCOMPARE(game.origin().y() + 546, window.bottom() + 1);
    QVERIFY2(game.origin().y() > window.top(), "no menu bar above the client area");
    CHECK_STEP(fixedWindowComplaint(game.process().mainWindowId(), window.size()));
    CHECK_STEP(windowIconComplaint(game.process().mainWindowId()));
    // Centred on the screen, frame and all.
    CHECK_STEP(game.centring());

    // The background in full view with its fifteen icons (read in start()), no slot, the
    // fifteen tiles empty and white, the clock hidden, the navy line, only the right buttons enabled.
    const BoardState start = startBoard();
    CHECK_STEP(game.expect(
        [&](const BoardView &view) {
            if (const QString board = boardComplaint(view, game.icons(), start); !board.isEmpty())
                return board;
            if (view.clientHolds(Colours::Lavender))
                return QStringLiteral("lavender shows although every slot should be hidden");
            if (!view.clockIsHidden())
                return QStringLiteral("the clock label should be hidden");
            if (!view.lineIsNavy())
                return QStringLiteral("the navy line above the tiles is missing");
            if (!captionDisabled(view, CheckButton))
                return QStringLiteral("\"Край на подредбата\" should be disabled");
            if (!captionEnabled(view, DealButton) || !captionEnabled(view, ExitButton))
                return QStringLiteral("\"Нов пъзел\" and \"Изход от програмата\" should be enabled");
            return QString();
        },
        QStringLiteral("start")));

    // Esc presses no button: nothing changes and the program goes on.
    XInput::key(QStringLiteral("Escape"));
    CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), start); },
                                    QStringLiteral("escape-at-start")));
    QVERIFY2(game.process().isRunning(), "Esc ended the program");

    // Enter presses the default button "Нов пъзел": fifteen lavender slots cover the icons,
    // the tiles hold the fifteen icons, each once.
    XInput::key(QStringLiteral("Return"));
    BoardState board;
    CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), &board); },
                           QStringLiteral("dealt-by-enter")));

    // A move, then F2 in the middle of the game deals afresh: the slot is empty again.
    const int rightSlot = FirstSlot + board.at(0).icon;
    game.dragBox(0, rightSlot);
    drop(board, rightSlot, 0);
    CHECK_STEP(game.expectBoard(board, QStringLiteral("first-move")));
    XInput::key(QStringLiteral("F2"));
    CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), &board); },
                           QStringLiteral("dealt-by-f2")));

    // While the result box stands open the main window takes nothing: a drag, a click on
    // a button, F2, Ctrl+X, its menu and its close box change nothing and end nothing.
    const QRect menuBar(game.windowRect().left(), game.windowRect().top(), 751, game.origin().y() - game.windowRect().top());
    const QList<QRect> items = menuBarItems(Screen::grab(), menuBar);
    QVERIFY2(!items.isEmpty(), "no menu bar item");
    XInput::key(QStringLiteral("Return"));
    const QString resultBox = XInput::waitForWindow(ResultTitle, Timeouts::Window);
    QVERIFY2(!resultBox.isEmpty(), "Enter did not check");
    const auto resultRect = XInput::windowRect(resultBox);
    QVERIFY(resultRect);
    const QRect resultFrame = resultRect->adjusted(-8, -40, 8, 8);
    const BoardView layout(QImage(), game.origin());
    int emptySlot = -1;
    for (int p = FirstSlot; p < BoxCount && emptySlot < 0; ++p)
        if (!resultFrame.intersects(layout.boxRect(p)))
            emptySlot = p;
    QVERIFY2(emptySlot >= 0 && !resultFrame.intersects(layout.boxRect(1)) && !resultFrame.contains(layout.centreOfCommand(DealButton))
                 && !resultFrame.intersects(items.at(0)),
             "the message box covers what this test clicks");
    const QRect underPuzzleMenu(game.origin(), QSize(200, 150));
    const QImage menuPlaceBefore = Screen::grab().copy(underPuzzleMenu);
    game.dragBox(1, emptySlot);
    game.clickCommand(DealButton);
    XInput::key(QStringLiteral("F2"));
    XInput::key(QStringLiteral("ctrl+x"));
    XInput::click(items.at(0).center());
    requestWindowClose(game.process().mainWindowId());
    CHECK_STEP(game.expectUnchanged(
        [&](const BoardView &view) {
            if (view.shot().copy(underPuzzleMenu) != menuPlaceBefore)
                return QStringLiteral("a menu opened");
            return boardComplaint(view, game.icons(), board, resultFrame);
        },
        QStringLiteral("deaf-behind-the-result-box")));
    QVERIFY2(game.process().isRunning(), "the program ended while the result box was open");
    QVERIFY2(!XInput::findWindows(ResultTitle).isEmpty(), "the result box closed");
    XInput::click(resultRect->center());
    CHECK_STEP(game.closeResultBox(true, QStringLiteral("result-box-closed")));
    CHECK_STEP(game.expectBoard(board, QStringLiteral("after-the-result-box")));
}

// Every start seeds the deal afresh: two runs of the program deal different puzzles
// (two equal orders of the fifteen pictures would come once in 15! runs).
void Playthrough::twoStartsDealDifferently()
{
    std::array<std::vector<QImage>, 2> tiles;
    std::array<BoardState, 2> deals;
    for (std::size_t run = 0; run < 2; ++run) {
        Game game;
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));
        XInput::key(QStringLiteral("F2"));
        CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), &deals.at(run)); },
                               QStringLiteral("dealt-%1").arg(run)));
        const BoardView view = game.look();
        for (int tile = 0; tile < TileCount; ++tile)
            tiles.at(run).push_back(view.inside(tile));
        XInput::key(QStringLiteral("ctrl+x"));
        QVERIFY2(game.process().waitForCleanExit(Timeouts::Exit, &why), qPrintable(why));
    }
    QStringList orders;
    for (const BoardState &deal : deals) {
        QStringList icons;
        for (int tile = 0; tile < TileCount; ++tile)
            icons << QString::number(deal.at(tile).icon);
        orders << icons.join(QLatin1Char(' '));
    }
    QVERIFY2(tiles.at(0) != tiles.at(1), qPrintable(QStringLiteral("both starts dealt %1").arg(orders.at(0))));
}

// A whole game with the pointer: deal with the button, two pictures dragged wrongly and
// the rest rightly, a failed check, refused drops, the mending, a successful check by Enter.
void Playthrough::playWholeGame()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));

    game.clickCommand(DealButton);
    BoardState board;
    CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), &board); },
                           QStringLiteral("dealt-by-button")));

    // While a tile is dragged a plain outline of its size follows the pointer: all that
    // changes on the screen lies on the box's outline moved with the pointer. Released
    // over the background, the drag changes nothing.
    {
        const BoardView layout(QImage(), game.origin());
        // The board, without the ticking clock; the buttons below it light up as the
        // pointer leaves them, so they are not judged.
        const QRect boardArea = QRect(0, 0, 751, 505).translated(game.origin());
        const QRect clock = QRect(640, 450, 103, 55).translated(game.origin());
        const QImage before = Screen::grab();
        const QPoint grip = layout.centreOf(2);
        const QPoint away = game.origin() + QPoint(290, 215);
        XInput::press(grip);
        XInput::moveTo((grip + away) / 2);
        XInput::moveTo(away);
        const QRect outline = layout.boxRect(2).translated(away - grip);
        const QString followed = Screen::waitUntil(
            [&](const QImage &shot) {
                int onOutline = 0;
                int elsewhere = 0;
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x) {
                        if (!boardArea.contains(x, y) || clock.contains(x, y) || shot.pixel(x, y) == before.pixel(x, y))
                            continue;
                        const bool near = outline.adjusted(-2, -2, 2, 2).contains(x, y) && !outline.adjusted(2, 2, -2, -2).contains(x, y);
                        ++(near ? onOutline : elsewhere);
                    }
                if (onOutline < 40 || elsewhere > onOutline / 20)
                    return QStringLiteral("no outline of the box follows the pointer (%1 pixels changed on it, %2 elsewhere)")
                        .arg(onOutline)
                        .arg(elsewhere);
                return QString();
            },
            Timeouts::Screen, QStringLiteral("drag-outline"));
        XInput::release();
        QVERIFY2(followed.isEmpty(), qPrintable(followed));
        CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), board); },
                                        QStringLiteral("dropped-on-background")));
    }

    // Tiles 0 and 1 go to each other's slots; every other tile to its own.
    const int a = board.at(0).icon;
    const int b = board.at(1).icon;
    const int slotA = FirstSlot + a;
    const int slotB = FirstSlot + b;
    game.dragBox(0, slotB);
    drop(board, slotB, 0);
    game.dragBox(1, slotA);
    drop(board, slotA, 1);
    CHECK_STEP(game.expectBoard(board, QStringLiteral("two-wrong")));
    for (int tile = 2; tile < TileCount; ++tile) {
        const int slot = FirstSlot + board.at(tile).icon;
        game.dragBox(tile, slot);
        drop(board, slot, tile);
        CHECK_STEP(game.expectBoard(board, QStringLiteral("tile-%1-placed").arg(tile)));
    }

    // Drops that must change nothing: onto a box that holds a picture, onto the background,
    // outside the window, a press and release on one box, and a drag with the other button.
    const BoardView layout(QImage(), game.origin());
    game.dragBox(slotA, slotB);
    XInput::drag(layout.centreOf(slotA), game.origin() + QPoint(725, 330));
    XInput::drag(layout.centreOf(slotB), QPoint(1015, 760));
    XInput::click(layout.centreOf(slotB));
    XInput::drag(layout.centreOf(slotA), layout.centreOf(0), 3);
    CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), board); },
                                    QStringLiteral("refused-drops")));

    // The check: thirteen right slots hidden, the two wrong ones still shown, the game goes on.
    game.clickCommand(CheckButton);
    CHECK_STEP(game.closeResultBox(true, QStringLiteral("first-check-box")));
    hideRightSlots(board);
    CHECK_STEP(game.expect(
        [&](const BoardView &view) {
            if (const QString complaint = boardComplaint(view, game.icons(), board); !complaint.isEmpty())
                return complaint;
            if (!view.clockShowsDigits())
                return QStringLiteral("the clock label should still be shown");
            if (!captionEnabled(view, CheckButton))
                return QStringLiteral("\"Край на подредбата\" should still be enabled");
            return QString();
        },
        QStringLiteral("after-first-check")));

    // A hidden slot can be neither dragged from nor dropped onto.
    const int hiddenSlot = FirstSlot + (a == 0 || b == 0 ? (a == 1 || b == 1 ? 2 : 1) : 0);
    game.dragBox(slotA, hiddenSlot);
    game.dragBox(hiddenSlot, 0);
    CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), board); },
                                    QStringLiteral("hidden-slot-untouched")));

    // Mend the two through an empty tile, then Enter checks, "Край на подредбата" being the default button.
    game.dragBox(slotB, 0);
    drop(board, 0, slotB);
    game.dragBox(slotA, slotB);
    drop(board, slotB, slotA);
    game.dragBox(0, slotA);
    drop(board, slotA, 0);
    CHECK_STEP(game.expectBoard(board, QStringLiteral("mended")));
    XInput::key(QStringLiteral("Return"));
    CHECK_STEP(game.closeResultBox(false, QStringLiteral("success-box")));

    // The success: every slot hidden, the whole background in view again, "Край на
    // подредбата" disabled, the clock label gone.
    hideRightSlots(board);
    CHECK_STEP(game.expect(
        [&](const BoardView &view) {
            if (const QString complaint = solvedComplaint(view, game.icons(), board); !complaint.isEmpty())
                return complaint;
            if (!view.clockIsHidden())
                return QStringLiteral("the clock label should be hidden");
            if (!captionDisabled(view, CheckButton))
                return QStringLiteral("\"Край на подредбата\" should be disabled");
            return QString();
        },
        QStringLiteral("solved")));
}

// The pixels of the main window's client area (its menu bar and board) that differ between
// two shots, leaving out what lies under `covered` and under the clock label.
int changedPixels(const QImage &before, const QImage &now, const QRect &window, const QRect &covered, const QRect &clock)
{
    int changed = 0;
    const QRect area = window.intersected(now.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!covered.contains(x, y) && !clock.contains(x, y) && before.pixel(x, y) != now.pixel(x, y))
                ++changed;
    return changed;
}

// The About window opened from the keyboard, centred on the screen, with the main window
// beside it unchanged to the pixel but for its clock, and deaf to the pointer and the keys:
// a click on it leaves the keyboard with the About window, so Esc closes that, and the focus
// goes back to the control that had it, where Enter checks the arrangement. Ctrl+X then ends
// the program.
void Playthrough::aboutWindowAndExit()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));

    BoardState board;
    CHECK_STEP(dealWithF2(game, &board));
    const int moved = FirstSlot + board.at(0).icon;
    game.dragBox(0, moved);
    drop(board, moved, 0);
    CHECK_STEP(game.expectBoard(board, QStringLiteral("one-move")));

    // The pointer rests off the window, so that nothing lights up under it.
    const QRect menuBar(game.windowRect().left(), game.windowRect().top(), 751, game.origin().y() - game.windowRect().top());
    const QList<QRect> items = menuBarItems(Screen::grab(), menuBar);
    QVERIFY2(items.size() == 3, "the menu bar should show three items");
    XInput::moveTo(QPoint(2, 2));
    QTest::qWait(Timeouts::Settle);
    const QImage beforeAbout = Screen::grab();

    // "за Tavrelin", the third item of the menu bar, from the keyboard.
    for (const char *key : {"alt", "Right", "Right", "Return"})
        XInput::key(QLatin1String(key));
    const QString about = XInput::waitForWindow(AboutTitle, Timeouts::Window);
    if (about.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no window titled \"About Tavrelin\" (screenshot: %1)")
                             .arg(Screen::save(Screen::grab(), QStringLiteral("about-not-opened")))));
    const auto aboutRect = XInput::windowRect(about);
    QVERIFY(aboutRect);
    // A fixed dialog of 382 x 237 that belongs to the main window, so no taskbar shows it,
    // centred on the screen, frame and all.
    QCOMPARE(aboutRect->size(), QSize(382, 237));
    CHECK_STEP(fixedWindowComplaint(about, aboutRect->size()));
    CHECK_STEP(windowIconComplaint(about));
    QVERIFY2(XInput::windowProperty(about, QStringLiteral("WM_TRANSIENT_FOR")).contains(QStringLiteral("window id"))
                 || XInput::windowProperty(about, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("SKIP_TASKBAR")),
             "the About window would have a taskbar button of its own");
    CHECK_STEP(centredComplaint(about));
    const auto aboutFrame = XInput::frameRect(about);
    QVERIFY(aboutFrame);

    // The main window stays as it was, but for the clock: no greyed menu, button or edge.
    const QRect clock = QRect(640, 450, 103, 55).translated(game.origin());
    CHECK_STEP(Screen::waitUntil(
        [&](const QImage &shot) {
            const int changed = changedPixels(beforeAbout, shot, game.windowRect(), *aboutFrame, clock);
            return changed == 0 ? QString() : QStringLiteral("%1 pixels of the main window changed").arg(changed);
        },
        Timeouts::Screen, QStringLiteral("main-window-unchanged")));

    // Clicks, a drag and a menu of the main window change nothing.
    const BoardView layout(QImage(), game.origin());
    const auto inView = [&](QPoint p) { return !aboutFrame->contains(p); };
    int emptySlot = -1;
    for (int p = FirstSlot; p < BoxCount && emptySlot < 0; ++p)
        if (board.at(p).icon < 0 && inView(layout.centreOf(p)))
            emptySlot = p;
    int fullTile = -1;
    for (int p = 1; p < TileCount && fullTile < 0; ++p)
        if (inView(layout.centreOf(p)))
            fullTile = p;
    QVERIFY2(emptySlot >= 0 && fullTile >= 0 && inView(layout.centreOfCommand(DealButton)) && inView(items.at(0).center()),
             "the About window covers the boxes this test drags");
    game.clickCommand(DealButton);
    game.dragBox(fullTile, emptySlot);
    const QRect underPuzzleMenu(game.origin(), QSize(200, 150));
    const QImage menuPlaceBefore = Screen::grab().copy(underPuzzleMenu);
    XInput::click(items.at(0).center());
    CHECK_STEP(game.expectUnchanged(
        [&](const BoardView &view) {
            if (view.shot().copy(underPuzzleMenu) != menuPlaceBefore)
                return QStringLiteral("a menu opened");
            return boardComplaint(view, game.icons(), board, *aboutFrame);
        },
        QStringLiteral("deaf-to-pointer")));

    // Its close box does nothing either.
    requestWindowClose(game.process().mainWindowId());

    // A click on the main window leaves the keyboard with the About window: F2 and Ctrl+X
    // reach nothing there.
    XInput::click(game.origin() + QPoint(725, 330));
    QTest::qWait(Timeouts::Settle);
    QVERIFY2(XInput::activeWindow() == about, "a click on the main window took the keyboard from the About window");
    XInput::key(QStringLiteral("F2"));
    XInput::key(QStringLiteral("ctrl+x"));
    CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), board, *aboutFrame); },
                                    QStringLiteral("deaf-to-keys")));
    QVERIFY2(game.process().isRunning(), "the main window ended the program while the About window was open");
    QVERIFY2(!XInput::findWindows(AboutTitle).isEmpty(), "the About window closed");

    // The clock goes on counting meanwhile.
    const QImage clockBefore = game.look().clock();
    CHECK_STEP(Screen::waitUntil(
        [&](const QImage &shot) {
            return BoardView(shot, game.origin()).clock() != clockBefore ? QString() : QStringLiteral("the clock stands still");
        },
        2500, QStringLiteral("clock-counting")));

    // Esc closes the About window; the main window has the keyboard again, on the control
    // that had it, so Enter presses the default button "Край на подредбата".
    XInput::key(QStringLiteral("Escape"));
    QVERIFY2(XInput::waitForNoWindow(AboutTitle, Timeouts::Window), "Esc did not close the About window");
    const QDeadlineTimer activation(Timeouts::Window);
    while (XInput::activeWindow() != game.process().mainWindowId() && !activation.hasExpired())
        QTest::qWait(50);
    QVERIFY2(XInput::activeWindow() == game.process().mainWindowId(), "the main window did not get the keyboard back");
    XInput::key(QStringLiteral("Return"));
    CHECK_STEP(game.closeResultBox(true, QStringLiteral("checked-after-about")));

    XInput::key(QStringLiteral("ctrl+x"));
    QVERIFY2(game.process().waitForCleanExit(Timeouts::Exit, &why), qPrintable(QStringLiteral("Ctrl+X: ") + why));
}

void Playthrough::endingTheProgram_data()
{
    QTest::addColumn<EndingWay>("way");
    QTest::addColumn<bool>("dealFirst");
    QTest::newRow("button before a deal") << EndingWay::Button << false;
    QTest::newRow("menu item in a game") << EndingWay::MenuItem << true;
    QTest::newRow("close box in a game") << EndingWay::CloseBox << true;
}

// "Изход от програмата", "Изход" and the close box end the program at once, status 0.
void Playthrough::endingTheProgram()
{
    QFETCH(EndingWay, way);
    QFETCH(bool, dealFirst);
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));
    if (dealFirst) {
        XInput::key(QStringLiteral("F2"));
        CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), nullptr); },
                               QStringLiteral("dealt")));
    }

    if (way == EndingWay::Button) {
        game.clickCommand(ExitButton);
    } else if (way == EndingWay::MenuItem) {
        // Open "Пъзел"; its menu drops over the client area's top-left corner. The second
        // line of text in it is "Изход" (the first is "Нов пъзел", a separator between).
        const QRect menuBar(game.windowRect().left(), game.windowRect().top(), 751, game.origin().y() - game.windowRect().top());
        const QList<QRect> items = menuBarItems(Screen::grab(), menuBar);
        QVERIFY2(!items.isEmpty(), "no menu bar item");
        const QRect dropArea(game.origin(), QSize(300, 120));
        const QImage closed = Screen::grab().copy(dropArea);
        XInput::click(items.at(0).center());
        QList<int> textRows;
        CHECK_STEP(Screen::waitUntil(
            [&](const QImage &shot) {
                const QImage open = shot.copy(dropArea);
                if (open == closed)
                    return QStringLiteral("the menu did not open");
                // Rows of the menu's text: dark pixels in the menu's left part, where the
                // background's field is, never its icons.
                textRows.clear();
                bool inText = false;
                for (int y = 0; y < open.height(); ++y) {
                    bool dark = false;
                    for (int x = 0; x < 45 && !dark; ++x)
                        dark = qGray(open.pixel(x, y)) < 110 && open.pixel(x, y) != closed.pixel(x, y);
                    if (dark && !inText)
                        textRows.append(y);
                    inText = dark;
                }
                return textRows.size() >= 2 ? QString() : QStringLiteral("the menu shows fewer than two items");
            },
            Timeouts::Screen, QStringLiteral("menu-open")));
        XInput::click(game.origin() + QPoint(30, textRows.at(1) + 5));
    } else {
        QVERIFY(requestWindowClose(game.process().mainWindowId()));
    }
    QVERIFY2(game.process().waitForCleanExit(Timeouts::Exit, &why), qPrintable(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(": ") + why));
}

// "Нов пъзел" clicked with the pointer keeps the focus; with every picture placed, Enter
// still checks the arrangement (the default button) rather than dealing again.
void Playthrough::enterChecksAfterAClickedDeal()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));

    game.clickCommand(DealButton);
    BoardState board;
    CHECK_STEP(game.expect([&](const BoardView &view) { return dealtComplaint(view, game.icons(), &board); },
                           QStringLiteral("dealt-by-button")));
    for (int tile = 0; tile < TileCount; ++tile) {
        const int slot = FirstSlot + board.at(tile).icon;
        game.dragBox(tile, slot);
        drop(board, slot, tile);
    }
    CHECK_STEP(game.expectBoard(board, QStringLiteral("all-placed")));

    XInput::key(QStringLiteral("Return"));
    // The success box: titled "Резултат", with the information icon, not the critical one.
    CHECK_STEP(game.closeResultBox(false, QStringLiteral("success-box")));
    hideRightSlots(board);
    CHECK_STEP(game.expect([&](const BoardView &view) { return solvedComplaint(view, game.icons(), board); },
                           QStringLiteral("solved")));
}

// A window of another program over an empty slot: a release over that window drops
// nothing, while a release on the part of the same slot left in view drops as usual.
void Playthrough::aCoveredBoxTakesNoDrop()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));
    BoardState board;
    CHECK_STEP(dealWithF2(game, &board));

    const BoardView layout(QImage(), game.origin());
    const int slot = FirstSlot + board.at(0).icon;
    constexpr QRgb Magenta = 0xffff00ff;
    const QRect coverRect(layout.centreOf(slot) - QPoint(8, 8), QSize(17, 17));
    CoverWindow cover(coverRect, QColor::fromRgb(Magenta));
    cover.show();
    const auto coverShown = [&](const QImage &shot) {
        for (int y = coverRect.top(); y <= coverRect.bottom(); ++y)
            for (int x = coverRect.left(); x <= coverRect.right(); ++x)
                if (shot.pixel(x, y) != Magenta)
                    return QStringLiteral("the covering window is not shown over the slot");
        return QString();
    };
    CHECK_STEP(Screen::waitUntil(coverShown, Timeouts::Window, QStringLiteral("cover-shown")));

    // Released over the covering window: the tile keeps its picture, and the slot around the
    // covering window stays empty lavender.
    game.dragBox(0, slot);
    const QRect slotInside = layout.boxRect(slot).adjusted(2, 2, -2, -2);
    CHECK_STEP(game.expectUnchanged(
        [&](const BoardView &view) {
            if (const QString complaint = coverShown(view.shot()); !complaint.isEmpty())
                return complaint;
            for (int y = slotInside.top(); y <= slotInside.bottom(); ++y)
                for (int x = slotInside.left(); x <= slotInside.right(); ++x)
                    if (!coverRect.contains(x, y) && view.shot().pixel(x, y) != Colours::Lavender)
                        return QStringLiteral("the covered slot took the picture");
            return boardComplaint(view, game.icons(), board, coverRect);
        },
        QStringLiteral("released-over-cover")));

    // Released on the same slot beside the covering window: the drop goes through.
    XInput::drag(layout.centreOf(0), layout.centreOf(slot) + QPoint(0, 18));
    drop(board, slot, 0);
    cover.hide();
    CHECK_STEP(game.expectBoard(board, QStringLiteral("released-beside-cover")));
}

// Alt and Down open "Пъзел" while the left button is held: the drag ends there, the release
// drops nothing, and once the menu is closed the board takes drags again.
void Playthrough::aMenuOpenedDuringADragDropsNothing()
{
    Game game;
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));
    BoardState board;
    CHECK_STEP(dealWithF2(game, &board));

    // The menu drops over the client area's top-left corner: a slot well away from it.
    const BoardView layout(QImage(), game.origin());
    const QRect menuArea(game.origin(), QSize(300, 200));
    int slot = BoxCount - 1;
    while (layout.boxRect(slot).intersects(menuArea))
        --slot;
    const QImage closed = Screen::grab().copy(menuArea);
    XInput::press(layout.centreOf(0));
    XInput::moveTo((layout.centreOf(0) + layout.centreOf(slot)) / 2);
    XInput::moveTo(layout.centreOf(slot));
    XInput::key(QStringLiteral("alt"));
    XInput::key(QStringLiteral("Down"));
    CHECK_STEP(Screen::waitUntil(
        [&](const QImage &shot) {
            return shot.copy(menuArea) != closed ? QString() : QStringLiteral("the menu did not open");
        },
        Timeouts::Screen, QStringLiteral("menu-open")));
    XInput::release();
    CHECK_STEP(game.expectUnchanged([&](const BoardView &view) { return boardComplaint(view, game.icons(), board, menuArea); },
                                    QStringLiteral("released-with-menu-open")));

    XInput::key(QStringLiteral("Escape"));
    XInput::key(QStringLiteral("Escape"));
    CHECK_STEP(Screen::waitUntil(
        [&](const QImage &shot) {
            return shot.copy(menuArea) == closed ? QString() : QStringLiteral("the menu did not close");
        },
        Timeouts::Screen, QStringLiteral("menu-closed")));
    game.dragBox(0, slot);
    drop(board, slot, 0);
    CHECK_STEP(game.expectBoard(board, QStringLiteral("dragged-after-menu")));
}

// A screen too small for the window, as on a small laptop screen scaled to 150 % or 300 %:
// the window that does not fit has its frame's top-left corner at the screen's, so that its
// title bar and menu bar stay where the player can reach them. The About window is centred
// while it fits, and kept at the near edge on the axis where it does not.
void Playthrough::scaledWindowsKeepTheirTitleBarsOnScreen_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("aboutFitsAcross");
    // 382 x 237 scaled: 573 x 356, or 1146 x 711, with openbox's frame.
    QTest::newRow("150 %") << QStringLiteral("1.5") << true;
    QTest::newRow("300 %") << QStringLiteral("3") << false;
}

void Playthrough::scaledWindowsKeepTheirTitleBarsOnScreen()
{
    QFETCH(QString, scale);
    QFETCH(bool, aboutFitsAcross);
    GameProcess game;
    game.setEnvironmentVariable(QStringLiteral("QT_SCALE_FACTOR"), scale);
    QString why;
    QVERIFY2(game.start(&why), qPrintable(why));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto mainFrame = XInput::frameRect(game.mainWindowId());
    QVERIFY(mainFrame);
    QVERIFY2(mainFrame->width() > screen.width() && mainFrame->height() > screen.height(),
             "the scaled main window fits on the screen, so this test proves nothing");
    CHECK_STEP(placementComplaint(game.mainWindowId()));

    // "за Tavrelin", the third item of the menu bar, from the keyboard.
    for (const char *key : {"alt", "Right", "Right", "Return"})
        XInput::key(QLatin1String(key));
    const QString about = XInput::waitForWindow(AboutTitle, Timeouts::Window);
    if (about.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no window titled \"About Tavrelin\" (screenshot: %1)")
                             .arg(Screen::save(Screen::grab(), QStringLiteral("about-not-opened")))));
    const auto aboutFrame = XInput::frameRect(about);
    QVERIFY(aboutFrame);
    QCOMPARE(aboutFrame->width() <= screen.width(), aboutFitsAcross);
    QVERIFY(aboutFrame->height() <= screen.height());
    CHECK_STEP(placementComplaint(about));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Playthrough test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playthrough.moc"
