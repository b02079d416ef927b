/*
 * Reads one screenshot as the game's main window by fixed client-area coordinates, each shifted by
 * the client origin found on the screen, and judges boxes, clock, buttons and line by pixel
 * colours. IconCatalogue cuts the icon pictures from the slot places of a shot taken before any
 * deal, and identify later matches a box's inside against them with a per-channel tolerance.
 * boardComplaint walks the board positions against an expected BoardState using both. A BoardView
 * built on an empty image still serves for coordinates, as boxRect, centreOf and centreOfCommand
 * read no pixels.
 */
#include "boardview.h"

#include "colours.h"

#include <QColor>
#include <QString>

namespace {

constexpr QRect ClockLabel(640, 450, 103, 55);
constexpr int ButtonLeft[] = {0, 276, 15, 528}; // by command number: Command1, Command2, Command3
constexpr int ButtonTop = 513;
constexpr QSize ButtonSize(206, 28);

bool same(QRgb a, QRgb b)
{
    // Only the red, green and blue bytes are compared, so the alpha byte never decides a match.
    return (a & 0xffffff) == (b & 0xffffff);
}

// Counts pixels where red, green or blue differ by more than 24; it walks a's size and reads b at
// the same rows and columns, so b must be at least as large, and both must be 32 bits per pixel.
int differingPixels(const QImage &a, const QImage &b)
{
    constexpr int tolerance = 24;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qRed(p[x]) - qRed(q[x])) > tolerance || qAbs(qGreen(p[x]) - qGreen(q[x])) > tolerance
                || qAbs(qBlue(p[x]) - qBlue(q[x])) > tolerance)
                ++count;
    }
    return count;
}

} // namespace

BoardView::BoardView(const QImage &shot, QPoint clientOrigin) : m_shot(shot), m_origin(clientOrigin) {}

QImage BoardView::inside(int position) const
{
    return m_shot.copy(BoxTable::insideRect(position).translated(m_origin));
}

bool BoardView::insideIsAll(int position, QRgb colour) const
{
    const QImage image = inside(position);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!same(image.pixel(x, y), colour))
                return false;
    return true;
}

bool BoardView::showsBox(int position) const
{
    const QPoint corner = boxRect(position).topLeft();
    int dark = 0;
    int seen = 0;
    for (int i = 1; i < BoxTable::Size - 1; ++i) {
        for (const QPoint edge : {corner + QPoint(i, 0), corner + QPoint(0, i)}) {
            ++seen;
            if (qGray(m_shot.pixel(edge)) < 200)
                ++dark;
        }
    }
    // The top row and left column are sampled without their end pixels, two per step; the border
    // counts as drawn when at least nine in ten are darker than grey 200, so of 100 samples 90
    // dark ones pass and 89 do not.
    return dark * 10 >= seen * 9;
}

bool BoardView::borderPlaceIsWhite(int position) const
{
    const QRect box = boxRect(position);
    const QRect within = BoxTable::insideRect(position).translated(m_origin);
    // The box's whole rectangle is scanned and its inside skipped, so only the border ring is
    // judged against white.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!within.contains(x, y) && !same(m_shot.pixel(x, y), Colours::White))
                return false;
    return true;
}

QImage BoardView::clock() const
{
    return m_shot.copy(ClockLabel.translated(m_origin));
}

bool BoardView::clockIsHidden() const
{
    const QImage image = clock();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!same(image.pixel(x, y), Colours::Field))
                return false;
    return true;
}

bool BoardView::clockShowsDigits() const
{
    // The solid strokes of bold digits; their anti-aliased edges blend into the field.
    const QImage image = clock();
    int navy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only dark, strongly blue pixels count, and 60 of them are needed, so a handful of
            // such pixels does not read as digits.
            if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) > 90)
                ++navy;
        }
    return navy >= 60;
}

int BoardView::captionDarkness(int commandNumber) const
{
    // The middle band of the button, clear of its frame.
    const QRect band(m_origin + QPoint(ButtonLeft[commandNumber] + 8, ButtonTop + 7), QSize(ButtonSize.width() - 16, ButtonSize.height() - 14));
    int darkest = 255;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            darkest = qMin(darkest, qGray(m_shot.pixel(x, y)));
    return darkest;
}

QPoint BoardView::centreOfCommand(int commandNumber) const
{
    return m_origin + QPoint(ButtonLeft[commandNumber] + ButtonSize.width() / 2, ButtonTop + ButtonSize.height() / 2);
}

QRect BoardView::clientRect() const
{
    return QRect(m_origin, QSize(751, 546));
}

bool BoardView::clientHolds(QRgb colour) const
{
    const QRect area = clientRect().intersected(m_shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (same(m_shot.pixel(x, y), colour))
                return true;
    return false;
}

bool BoardView::lineIsNavy() const
{
    // The 3-pixel line is centred on row 372 and runs from x = 4 to 745; its ends may be
    // drawn rounded or square, so only the part well inside them is judged.
    for (int y = 370; y <= 374; ++y) {
        bool navy = true;
        for (int x = 10; x <= 740 && navy; ++x)
            navy = same(m_shot.pixel(m_origin + QPoint(x, y)), Colours::Navy);
        // One fully navy row among the five is enough, so the line may sit a row higher or lower
        // than its centre row.
        if (navy)
            return true;
    }
    return false;
}

QRect BoardView::boxRect(int position) const
{
    return BoxTable::rect(position).translated(m_origin);
}

QPoint BoardView::centreOf(int position) const
{
    return m_origin + BoxTable::centre(position);
}

IconCatalogue::IconCatalogue(const BoardView &beforeDeal)
{
    // Before a deal every slot is hidden and shows the background's icon, so entry k is the
    // picture at slot FirstSlot + k.
    for (int k = 0; k < TileCount; ++k)
        m_icons.at(k) = beforeDeal.inside(FirstSlot + k);
}

int IconCatalogue::identify(const QImage &inside) const
{
    // A tile shows the icon picture itself; the background shows its non-white part on the
    // square's white, which is the same image. A small allowance keeps the match robust.
    constexpr int allowance = BoxTable::Inside * BoxTable::Inside / 100;
    int found = -1;
    for (int k = 0; k < TileCount; ++k) {
        if (differingPixels(inside, m_icons.at(k)) <= allowance) {
            // A second match makes the picture ambiguous, which counts as no icon.
            if (found >= 0)
                return -1;
            found = k;
        }
    }
    return found;
}

QString IconCatalogue::complaint() const
{
    QImage blank(BoxTable::Inside, BoxTable::Inside, QImage::Format_RGB32);
    blank.fill(Colours::White);
    for (int k = 0; k < TileCount; ++k) {
        // Fewer than 40 pixels off plain white means nothing was cut out at that slot's place.
        if (differingPixels(m_icons.at(k), blank) < 40)
            return QStringLiteral("no icon in view at the place of slot %1").arg(FirstSlot + k);
        // Each pair is compared once, the later icon against every earlier one; under 100
        // differing pixels they count as alike.
        for (int j = 0; j < k; ++j)
            if (differingPixels(m_icons.at(k), m_icons.at(j)) < 100)
                return QStringLiteral("icons %1 and %2 look alike").arg(j).arg(k);
    }
    return {};
}

QString boardComplaint(const BoardView &view, const IconCatalogue &icons, const BoardState &expected, const QRect &covered)
{
    // The first failing box ends the walk, so the complaint names only that one.
    for (int p = 0; p < BoxCount; ++p) {
        if (covered.intersects(view.boxRect(p)))
            continue;
        const BoxState want = expected.at(p);
        const bool slot = p >= FirstSlot;
        if (!want.shown) {
            // A hidden slot uncovers its square: white where its border would be, and
            // inside exactly the icon that the background showed there before the deal.
            if (!view.borderPlaceIsWhite(p))
                return QStringLiteral("slot %1 should be hidden but something is drawn at its place").arg(p);
            // Only the picture cut from this very slot's place before the deal is accepted.
            if (icons.identify(view.inside(p)) != p - FirstSlot)
                return QStringLiteral("slot %1 is hidden but the background's icon %2 does not show through").arg(p).arg(p - FirstSlot);
            continue;
        }
        if (!view.showsBox(p))
            return QStringLiteral("box %1 should be shown with its sunken border").arg(p);
        if (want.icon < 0) {
            const QRgb ground = slot ? Colours::Lavender : Colours::White;
            if (!view.insideIsAll(p, ground))
                return QStringLiteral("box %1 should be empty, plain %2").arg(p).arg(slot ? QStringLiteral("lavender") : QStringLiteral("white"));
            continue;
        }
        const int seen = icons.identify(view.inside(p));
        if (seen != want.icon)
            return QStringLiteral("box %1 should hold icon %2 but shows %3")
                .arg(p)
                .arg(want.icon)
                .arg(seen < 0 ? QStringLiteral("no single icon") : QStringLiteral("icon %1").arg(seen));
    }
    return {};
}
