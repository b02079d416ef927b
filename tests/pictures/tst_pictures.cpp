// Checks the pictures exactly as Pictures:: hands them to the windows: sizes and formats,
// the icons on their white ground, and the background's field, squares, icons and labels.

#include "boxtable.h"
#include "childrun.h"
#include "icontable.h"
#include "pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// What the background must show, stated here on its own rather than taken from the renderer.
constexpr int BackgroundWidth = 753;
constexpr int BackgroundHeight = 544;
constexpr std::array<int, 5> SquareLefts{54, 190, 326, 463, 599};
constexpr std::array<int, 3> SquareTops{6, 120, 245};
constexpr int SquareSize = 96;
const QRect Band(QPoint(51, 5), QPoint(699, 367)); // everything but the field lies in here
constexpr QRgb Field = 0xffffffd2;                 // 255, 255, 210
constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;
constexpr int CapHeight = 8;

QRect squareRect(int k)
{
    return QRect(SquareLefts[static_cast<std::size_t>(k % 5)], SquareTops[static_cast<std::size_t>(k / 5)],
                 SquareSize, SquareSize);
}

QRect slotRect(int k)
{
    return BoxTable::rect(BoxTable::FirstSlot + k);
}

// Where slot 15 + k shows its picture: inside its 2-pixel border.
QRect slotPictureRect(int k)
{
    return BoxTable::insideRect(BoxTable::FirstSlot + k);
}

int labelLineCount(int k)
{
    return *iconEntry(k).labelLine2 ? 2 : 1;
}

// Under each square, the strip where its label may stand: down to the next square or the band's end.
QRect labelStrip(int k)
{
    const QRect square = squareRect(k);
    const int bottom = k / 5 < 2 ? SquareTops[static_cast<std::size_t>(k / 5 + 1)] - 1 : Band.bottom();
    const int centre = square.left() + SquareSize / 2;
    return QRect(QPoint(centre - 66, square.bottom() + 1), QPoint(centre + 66, bottom)) & Band;
}

bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

QRect nonWhiteBounds(const QImage &image, const QRect &area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != White)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Runs of consecutive rows of a strip that hold ink: the lines of text.
std::vector<std::pair<int, int>> inkRows(const QImage &image, const QRect &strip)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        bool ink = false;
        for (int x = strip.left(); x <= strip.right() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

QString at(int x, int y) { return QStringLiteral(" at (%1, %2)").arg(x).arg(y); }

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        background = Pictures::backgroundPicture();
        for (int k = 0; k < IconCount; ++k)
            icons.append(Pictures::iconPicture(k));
    }

    void iconPicture_data()
    {
        QTest::addColumn<int>("k");
        for (int k = 0; k < IconCount; ++k)
            QTest::addRow("%d %s", k, iconEntry(k).shows) << k;
    }

    // 51 x 51, 24-bit and opaque; the drawing at most 48 x 48, centred on a white ground.
    void iconPicture()
    {
        QFETCH(int, k);
        const QImage &icon = icons[k];
        QCOMPARE(icon.size(), QSize(BoxTable::Inside, BoxTable::Inside));
        QCOMPARE(icon.format(), QImage::Format_RGB888);
        QCOMPARE(icon.depth(), 24);
        QVERIFY(!icon.hasAlphaChannel());

        const QRect drawing = nonWhiteBounds(icon, icon.rect());
        QVERIFY2(drawing.width() <= 48 && drawing.height() <= 48,
                 qPrintable(QStringLiteral("drawing is %1 x %2").arg(drawing.width()).arg(drawing.height())));
        // A real drawing, not a speck: it fills most of its 48 x 48 one way or the other.
        QVERIFY(std::min(drawing.width(), drawing.height()) >= 30 && std::max(drawing.width(), drawing.height()) >= 40);
        const QPointF offCentre = QRectF(drawing).center() - QRectF(icon.rect()).center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QStringLiteral("drawing centre is off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
        // The white ground shows all round.
        for (int i = 0; i < BoxTable::Inside; ++i) {
            QCOMPARE(icon.pixel(i, 0), White);
            QCOMPARE(icon.pixel(0, i), White);
            QCOMPARE(icon.pixel(i, BoxTable::Inside - 1), White);
            QCOMPARE(icon.pixel(BoxTable::Inside - 1, i), White);
        }
    }

    void iconPicturesDifferPairwise()
    {
        // Clearly different drawings, not near-copies: a large share of pixels must differ.
        for (int a = 0; a < IconCount; ++a) {
            for (int b = a + 1; b < IconCount; ++b) {
                const QImage &first = icons[a];
                const QImage &second = icons[b];
                int differing = 0;
                for (int y = 0; y < BoxTable::Inside; ++y)
                    for (int x = 0; x < BoxTable::Inside; ++x)
                        differing += first.pixel(x, y) != second.pixel(x, y);
                QVERIFY2(differing > BoxTable::Inside * BoxTable::Inside / 5,
                         qPrintable(QStringLiteral("icons %1 and %2 differ in %3 pixels only").arg(a).arg(b).arg(differing)));
            }
        }
    }

    void iconNumberOutOfRangeGivesNoPicture()
    {
        QVERIFY(Pictures::iconPicture(-1).isNull());
        QVERIFY(Pictures::iconPicture(IconCount).isNull());
    }

    void backgroundSizeAndFormat()
    {
        QCOMPARE(background.size(), QSize(BackgroundWidth, BackgroundHeight));
        QCOMPARE(background.format(), QImage::Format_RGB888);
        QCOMPARE(background.depth(), 24);
    }

    // The window shows the pixmap form; it must be the very same picture.
    void backgroundPixmapIsTheBackground()
    {
        const QImage shown = Pictures::backgroundPixmap().toImage().convertToFormat(QImage::Format_RGB888);
        QCOMPARE(shown, background);
    }

    // Outside the band, and inside it away from the squares and their labels, only the field shows.
    void backgroundFieldOutsideSquaresAndLabels()
    {
        for (int y = 0; y < background.height(); ++y) {
            for (int x = 0; x < background.width(); ++x) {
                const QPoint point(x, y);
                bool reserved = false;
                for (int k = 0; k < IconCount && !reserved; ++k)
                    reserved = Band.contains(point) && (squareRect(k).contains(point) || labelStrip(k).contains(point));
                if (!reserved && background.pixel(x, y) != Field)
                    QFAIL(qPrintable(QStringLiteral("not the field colour") + at(x, y)));
            }
        }
    }

    void square_data() { iconPicture_data(); }

    void square()
    {
        QFETCH(int, k);
        const QRect square = squareRect(k);
        QVERIFY(Band.contains(square));

        // The 1-pixel black outline, the field just outside it and white just inside it.
        for (int i = 0; i < SquareSize; ++i) {
            const std::array<QPoint, 4> outline{QPoint(square.left() + i, square.top()), QPoint(square.left() + i, square.bottom()),
                                                QPoint(square.left(), square.top() + i), QPoint(square.right(), square.top() + i)};
            for (const QPoint &p : outline)
                QVERIFY2(background.pixel(p) == Black, qPrintable(QStringLiteral("outline not black") + at(p.x(), p.y())));
            QCOMPARE(background.pixel(square.left() - 1, square.top() + i), Field);
            QCOMPARE(background.pixel(square.right() + 1, square.top() + i), Field);
            QCOMPARE(background.pixel(square.left() + i, square.top() - 1), Field);
            if (i > 0 && i < SquareSize - 1) {
                QCOMPARE(background.pixel(square.left() + 1, square.top() + i), White);
                QCOMPARE(background.pixel(square.right() - 1, square.top() + i), White);
                QCOMPARE(background.pixel(square.left() + i, square.top() + 1), White);
                QCOMPARE(background.pixel(square.left() + i, square.bottom() - 1), White);
            }
        }

        // The slot covers the square's icon: centres within 3 pixels of each other, across and down.
        const QPointF offset = QRectF(square).center() - QRectF(slotRect(k)).center();
        QVERIFY2(std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3,
                 qPrintable(QStringLiteral("square centre off the slot's by %1, %2").arg(offset.x()).arg(offset.y())));

        // Every non-white pixel inside the square lies where the slot shows its picture
        // (and so within the slot's 55 x 55), and there it is icon k pixel for pixel.
        const QRect inside = square.adjusted(1, 1, -1, -1);
        const QRect picture = slotPictureRect(k);
        QVERIFY(slotRect(k).contains(picture));
        QVERIFY(inside.contains(picture));
        const QImage &icon = icons[k];
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb shown = background.pixel(x, y);
                if (picture.contains(x, y)) {
                    const QRgb drawn = icon.pixel(x - picture.left(), y - picture.top());
                    if (shown != drawn)
                        QFAIL(qPrintable(QStringLiteral("background differs from icon %1").arg(k) + at(x, y)));
                } else if (shown != White) {
                    QFAIL(qPrintable(QStringLiteral("non-white pixel outside the slot's picture") + at(x, y)));
                }
            }
        }
    }

    void label_data() { iconPicture_data(); }

    // Under each square, centred: one or two lines of black text whose capitals are 8 pixels high.
    void label()
    {
        QFETCH(int, k);
        const QRect strip = labelStrip(k);
        QVERIFY(Band.contains(strip));
        const auto lines = inkRows(background, strip);
        QCOMPARE(int(lines.size()), labelLineCount(k));

        const int squareCentreX2 = 2 * squareRect(k).left() + SquareSize; // twice the centre, to stay in integers
        for (const auto &[top, bottom] : lines) {
            QVERIFY2(top > squareRect(k).bottom() + 1, "the label touches its square");
            int left = strip.right();
            int right = strip.left();
            int darkest = 255;
            for (int y = top; y <= bottom; ++y) {
                for (int x = strip.left(); x <= strip.right(); ++x) {
                    const QRgb pixel = background.pixel(x, y);
                    if (isInk(pixel)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                    darkest = std::min(darkest, qGray(pixel));
                }
            }
            QVERIFY2(darkest < 40, "the label is not black");
            QVERIFY2(left > strip.left() && right < strip.right(), "the label runs out of its strip or the band");
            QVERIFY2(std::abs(left + right - squareCentreX2) <= 6,
                     qPrintable(QStringLiteral("line %1..%2 is not centred under the square").arg(left).arg(right)));

            // Each line starts with a capital: the ink rows of its first letter are its cap height.
            int letterRight = left;
            while (letterRight + 1 <= right) {
                bool ink = false;
                for (int y = top; y <= bottom && !ink; ++y)
                    ink = isInk(background.pixel(letterRight + 1, y));
                if (!ink)
                    break;
                ++letterRight;
            }
            const auto capital = inkRows(background, QRect(QPoint(left, top), QPoint(letterRight, bottom)));
            QCOMPARE(int(capital.size()), 1);
            QCOMPARE(capital.front().second - capital.front().first + 1, CapHeight);
        }
    }

    void windowIcon_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("32") << 32;
        QTest::newRow("16") << 16;
    }

    // The standard 16-colour palette, and a transparent surround.
    void windowIcon()
    {
        QFETCH(int, size);
        static const std::array<QRgb, 16> palette{
            0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
            0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        const QImage image = Pictures::windowIconImage(size).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                if (edge)
                    QVERIFY2(qAlpha(pixel) == 0, qPrintable(QStringLiteral("surround not transparent") + at(x, y)));
                if (qAlpha(pixel) == 0)
                    continue;
                QVERIFY2(std::find(palette.begin(), palette.end(), pixel) != palette.end(),
                         qPrintable(QStringLiteral("colour %1 not in the 16-colour palette").arg(pixel, 8, 16) + at(x, y)));
                ++opaque;
            }
        }
        QVERIFY(opaque > size * size / 2);
        QVERIFY(Pictures::windowIconImage(24).isNull());
    }

    void windowIconHasBothSizes()
    {
        const QList<QSize> sizes = Pictures::windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
    }

    // Run in a child (see main) whose resources have been taken away after the first picture.
    void missingPictureEndsTheProgram_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("path");
        QTest::newRow("icon") << "icon" << ":/pictures/icon-07.rgb";
        QTest::newRow("background") << "background" << ":/pictures/background.rgb";
        QTest::newRow("window icon") << "window-icon" << ":/pictures/monitor-32.xpm";
    }

    void missingPictureEndsTheProgram()
    {
        QFETCH(QString, picture);
        QFETCH(QString, path);
        const ChildRun run = ChildRun::of({QStringLiteral("--without-resources"), picture});
        QVERIFY(run.endedByError);
        QVERIFY2(run.errors.contains(QStringLiteral("The picture %1 is missing from the resources").arg(path)),
                 qPrintable(run.errors));
        QVERIFY(!run.output.contains(QStringLiteral("shown")));
    }

    void childKeepingTheResourcesShowsThePicture()
    {
        const ChildRun run = ChildRun::of({QStringLiteral("--with-resources"), QStringLiteral("icon")});
        QVERIFY2(!run.endedByError, qPrintable(run.errors));
        QCOMPARE(run.output.trimmed(), QStringLiteral("shown"));
    }

private:
    QImage background;
    QList<QImage> icons; // by icon number
};

// tst_pictures --with-resources|--without-resources icon|background|window-icon: asks for one
// picture, with the program's resources kept or taken away, and prints "shown" if it came back.
static int askForPicture(bool withResources, const char *picture)
{
    Pictures::windowIconImage(16); // loads the resources
    if (!withResources)
        Q_CLEANUP_RESOURCE(tavrelin_pictures);
    const QImage image = qstrcmp(picture, "icon") == 0 ? Pictures::iconPicture(7)
                         : qstrcmp(picture, "background") == 0 ? Pictures::backgroundPicture()
                                                                 : Pictures::windowIconImage(32);
    std::printf("%s\n", image.isNull() ? "null" : "shown");
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && (qstrcmp(argv[1], "--with-resources") == 0 || qstrcmp(argv[1], "--without-resources") == 0))
        return askForPicture(qstrcmp(argv[1], "--with-resources") == 0, argv[2]);
    QGuiApplication app(argc, argv);
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pictures.moc"
