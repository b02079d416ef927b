/*
 * Draws the main window's background: the field colour, a black-edged white square per icon, each
 * icon's non-white pixels copied to where its slot shows that icon, then each icon's label lines
 * centred under its square. labelFont picks the Liberation Sans pixel size whose rendered capital
 * H is LabelCapHeight rows tall, as measured by renderedCapHeight on a scratch image; the label
 * baselines are computed from that height, so the font passed in should come from labelFont.
 */
#include "backgroundcomposer.h"

#include "boardlayout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace BackgroundComposer {
namespace {

constexpr int LabelGap = 3;   // blank rows between a square and its label's capitals
constexpr int LinePitch = 11; // from one label line's capitals to the next's

// Rows of solid ink in a capital H drawn with the font: its cap height as it lands on the pixels.
int renderedCapHeight(const QFont &font)
{
    QImage scratch(40, 40, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(10, 30, QStringLiteral("H"));
    }
    // Counts rows that hold any dark pixel, each row once however many dark pixels it has.
    int rows = 0;
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (qGray(scratch.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Squares go five to a row: k = 7 gives column 2 and row 1, so left 326 and top 120.
int squareLeft(int k) { return SquareLefts[static_cast<std::size_t>(k % 5)]; }
int squareTop(int k) { return SquareTops[static_cast<std::size_t>(k / 5)]; }

} // namespace

QColor fieldColour() { return QColor(255, 255, 210); }

QFont labelFont(QString *error)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    // QFontInfo reports the face actually matched, so a substituted face is caught here rather
    // than drawing labels in another face.
    if (QFontInfo(font).family() != QLatin1String("Liberation Sans")) {
        *error = QStringLiteral("the font Liberation Sans is not installed (fonts-liberation)");
        return {};
    }
    // Tries 9 to 16 pixels and keeps the first size whose capitals land exactly LabelCapHeight
    // rows tall; if none does, the font is null and the error set.
    for (int pixelSize = 9; pixelSize <= 16; ++pixelSize) {
        font.setPixelSize(pixelSize);
        if (renderedCapHeight(font) == LabelCapHeight)
            return font;
    }
    *error = QStringLiteral("no size of Liberation Sans gives capitals %1 pixels high").arg(LabelCapHeight);
    return {};
}

QImage composeBackground(const std::array<QImage, IconCount> &iconPictures, const QFont &font)
{
    QImage canvas(Width, Height, QImage::Format_RGB32);
    canvas.fill(fieldColour());
    QPainter painter(&canvas);

    for (int k = 0; k < IconCount; ++k) {
        const int left = squareLeft(k);
        const int top = squareTop(k);
        // A one-pixel black edge: the white fill is inset by one pixel on every side.
        painter.fillRect(left, top, SquareSize, SquareSize, Qt::black);
        painter.fillRect(left + 1, top + 1, SquareSize - 2, SquareSize - 2, Qt::white);

        // The icon goes exactly where its slot shows the picture, so that hiding the
        // slot uncovers the very same pixels.
        const QImage &icon = iconPictures[static_cast<std::size_t>(k)];
        const BoxPlace slot = boxPlace(FirstSlot + k);
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                // White pixels are skipped, leaving the square's white under them; BoxBorder moves
                // each pixel into the slot's inner area.
                if ((pixel & 0xffffff) != 0xffffff)
                    canvas.setPixel(slot.left + BoxBorder + x, slot.top + BoxBorder + y, pixel);
            }
        }
    }

    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (int k = 0; k < IconCount; ++k) {
        const IconEntry &entry = iconEntry(k);
        // LabelGap blank rows plus the cap height below the square: for the first row, 6 + 96 + 3
        // + 8 = 113.
        const int firstBaseline = squareTop(k) + SquareSize + LabelGap + LabelCapHeight;
        int baseline = firstBaseline;
        for (const char *line : {entry.labelLine1, entry.labelLine2}) {
            const QString text = QString::fromLatin1(line);
            // An empty line takes no row, so a label with only a second line sits on the first
            // baseline.
            if (text.isEmpty())
                continue;
            const int width = metrics.horizontalAdvance(text);
            // Centred on the square: a 60-pixel line under square 0 starts at 54 + (96 - 60) / 2 =
            // 72.
            painter.drawText(squareLeft(k) + (SquareSize - width) / 2, baseline, text);
            baseline += LinePitch;
        }
    }
    painter.end();
    // RGB888 is the format the pictures are saved and carried in.
    return canvas.convertToFormat(QImage::Format_RGB888);
}

} // namespace BackgroundComposer
