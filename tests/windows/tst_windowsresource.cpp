// The Windows executable's resources, compiled from the generated script by the MinGW
// resource compiler and read back: the version information and the icon.

#include "resourcefile.h"
#include "transparentpixels.h"
#include "versionnode.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

// Resource types are stored as numbers, so ResourceFile names them "#<n>". These are the standard
// Windows type numbers for version information, single icon images and icon groups.
const QString VersionType = QStringLiteral("#16");
const QString IconType = QStringLiteral("#3");
const QString IconGroupType = QStringLiteral("#14");

// A fixed version as its four parts, from the two 32-bit halves.
QString versionText(const QByteArray &fixed, qsizetype offset)
{
    const quint32 high = word32At(fixed, offset);
    const quint32 low = word32At(fixed, offset + 4);
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xFFFF).arg(low >> 16).arg(low & 0xFFFF);
}

// A pixel whose mask bit is set over a colour other than black would invert the screen: it
// becomes a value that no picture has.
constexpr QRgb Inverting = 0x01000000;

// A 16-colour icon image (header, palette, 4-bit rows, 1-bit mask, bottom-up) as the screen
// shows it; a null image if it is not one.
QImage decodeIconImage(const QByteArray &dib, int size)
{
    // Checks the 40-byte header. The width must equal size. The height must be twice size, because
    // it counts both the colour rows and the mask. Bits per pixel, at offset 14, must be 4. The
    // palette count, at offset 32, must be 0 or 16.
    if (word32At(dib, 0) != 40 || int(word32At(dib, 4)) != size || int(word32At(dib, 8)) != 2 * size
        || word16At(dib, 14) != 4 || (word32At(dib, 32) != 0 && word32At(dib, 32) != 16))
        return {};
    const qsizetype palette = 40;
    const qsizetype colours = palette + 16 * 4;
    // Each row is padded to whole 32-bit words. For size 16 the colour rows are 8 bytes and for
    // size 32 they are 16. The mask rows are 4 bytes for both sizes.
    const int colourStride = ((size * 4 + 31) / 32) * 4;
    const qsizetype mask = colours + qsizetype(colourStride) * size;
    const int maskStride = ((size + 31) / 32) * 4;
    // The colour rows start at byte 104: 40 of header plus 64 of palette. For size 32 the mask
    // starts at 104 + 16 × 32 = 616 and needs 4 × 32 = 128 more bytes, so the image must hold at
    // least 744 bytes.
    if (dib.size() < mask + qsizetype(maskStride) * size)
        return {};
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        // Rows are stored bottom-up, so the image's top row (y = 0) reads the last stored row.
        const qsizetype row = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            const auto nibbles = quint8(dib[colours + row * colourStride + x / 2]);
            // The left pixel of each pair is in the high nibble.
            const int index = x % 2 ? nibbles & 0x0F : nibbles >> 4;
            const QRgb colour = word32At(dib, palette + 4 * index) & 0xFFFFFF; // stored blue, green, red
            // The mask byte's high bit belongs to the leftmost of its eight pixels.
            const bool masked = quint8(dib[mask + row * maskStride + x / 8]) & (0x80 >> (x % 8));
            // A masked pixel over black becomes fully transparent. A masked pixel over any other
            // colour becomes Inverting, and every unmasked pixel is opaque.
            image.setPixel(x, y, masked ? (colour == 0 ? 0 : Inverting) : (0xFF000000 | colour));
        }
    }
    return image;
}

} // namespace

class TestWindowsResource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionInformation_data();
    void versionInformation();
    void oneStringBlockForUsEnglishInUnicode();
    void iconGroupHoldsTheWindowIcon();

private:
    ResourceFile m_resources;
    std::optional<VersionNode> m_version;
};

void TestWindowsResource::initTestCase()
{
    // The folder and the .res file inside it are deleted when initTestCase returns. The file has
    // been read into m_resources and m_version by then.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString res = folder.filePath(QStringLiteral("tavrelin.res"));
    const QString rc = environment("TAVRELIN_RC");
    // The host's preprocessor, told that it works for a Windows target and for a resource script.
    const QStringList arguments = {
        QStringLiteral("--preprocessor=") + environment("TAVRELIN_RC_PREPROCESSOR"),
        QStringLiteral("--preprocessor-arg=-E"),
        QStringLiteral("--preprocessor-arg=-xc"),
        QStringLiteral("--preprocessor-arg=-D_WIN32"),
        QStringLiteral("--preprocessor-arg=-D_WIN64"),
        QStringLiteral("--preprocessor-arg=-DRC_INVOKED"),
        QStringLiteral("--include-dir=") + environment("TAVRELIN_MINGW_INCLUDE"),
        QStringLiteral("--include-dir=") + QFileInfo(rc).path(),
        QStringLiteral("--input=") + rc,
        QStringLiteral("--output=") + res,
        QStringLiteral("--output-format=res"),
    };
    QProcess windres;
    // Standard error is merged into the output, so a failure message carries everything the
    // compiler printed.
    windres.setProcessChannelMode(QProcess::MergedChannels);
    windres.start(environment("TAVRELIN_WINDRES"), arguments);
    // Waits at most 60 seconds. A compiler that cannot start or that hangs fails the test here.
    QVERIFY(windres.waitForFinished(60000));
    QVERIFY2(windres.exitStatus() == QProcess::NormalExit && windres.exitCode() == 0, windres.readAll().constData());

    QFile file(res);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<ResourceFile> parsed = ResourceFile::parse(file.readAll());
    QVERIFY(parsed);
    m_resources = *parsed;
    // Exactly one version resource must exist, because every test below reads m_version.
    const QList<ResourceFile::Resource> versions = m_resources.ofType(VersionType);
    QCOMPARE(versions.size(), 1);
    m_version = VersionNode::parse(versions.first().data);
    QVERIFY(m_version);
    QCOMPARE(m_version->key, QStringLiteral("VS_VERSION_INFO"));
}

void TestWindowsResource::versionInformation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Rows whose field starts with "fixed " check the binary fixed part. The other rows name
    // strings in the string block.
    QTest::newRow("file version") << QStringLiteral("fixed FileVersion") << QStringLiteral("1.0.0.0");
    QTest::newRow("product version") << QStringLiteral("fixed ProductVersion") << QStringLiteral("1.0.0.0");
    QTest::newRow("file version shown") << QStringLiteral("FileVersion") << QStringLiteral("1.00");
    QTest::newRow("product version shown") << QStringLiteral("ProductVersion") << QStringLiteral("1.00");
    QTest::newRow("company") << QStringLiteral("CompanyName") << QStringLiteral("Quelmar");
    QTest::newRow("product") << QStringLiteral("ProductName") << QStringLiteral("Tavrelin");
    QTest::newRow("internal name") << QStringLiteral("InternalName") << QStringLiteral("Tavrelin");
    QTest::newRow("file name") << QStringLiteral("OriginalFilename") << QStringLiteral("Tavrelin.exe");
}

void TestWindowsResource::versionInformation()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    if (field.startsWith(QStringLiteral("fixed "))) {
        // The fixed part: a signature, the structure's version, then file and product version.
        const QByteArray fixed = m_version->bytes;
        QCOMPARE(word32At(fixed, 0), 0xFEEF04BDu);
        QCOMPARE(versionText(fixed, field.endsWith(QStringLiteral("FileVersion")) ? 8 : 16), expected);
        return;
    }
    // Only the first string block is read. oneStringBlockForUsEnglishInUnicode checks that it is
    // the only one.
    const VersionNode *strings = m_version->child(QStringLiteral("StringFileInfo"));
    QVERIFY(strings && !strings->children.isEmpty());
    const VersionNode *value = strings->children.first().child(field);
    QVERIFY2(value, qPrintable(field));
    QVERIFY(value->isText);
    QCOMPARE(value->text, expected);
}

void TestWindowsResource::oneStringBlockForUsEnglishInUnicode()
{
    const VersionNode *strings = m_version->child(QStringLiteral("StringFileInfo"));
    QVERIFY(strings);
    QCOMPARE(strings->children.size(), 1);
    // The key is the language 0409 followed by the code page 04B0, both in hex. The Translation
    // value below must hold the same pair as numbers: 0x0409 and 1200.
    QCOMPARE(strings->children.first().key, QStringLiteral("040904B0"));
    QCOMPARE(strings->children.first().children.size(), 6); // the six names above, no others

    const VersionNode *variables = m_version->child(QStringLiteral("VarFileInfo"));
    QVERIFY(variables);
    const VersionNode *translation = variables->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    QCOMPARE(translation->bytes.size(), 4);
    QCOMPARE(word16At(translation->bytes, 0), quint16(0x0409));
    QCOMPARE(word16At(translation->bytes, 2), quint16(1200));
}

void TestWindowsResource::iconGroupHoldsTheWindowIcon()
{
    // The group's head holds a reserved word, then the type at offset 2, where 1 means icons, then
    // the image count at offset 4.
    const QList<ResourceFile::Resource> groups = m_resources.ofType(IconGroupType);
    QCOMPARE(groups.size(), 1);
    // The group: a 6-byte head with the count, then 14 bytes per image naming its icon resource.
    const QByteArray group = groups.first().data;
    QCOMPARE(word16At(group, 2), quint16(1));
    QCOMPARE(word16At(group, 4), quint16(2));
    const QList<ResourceFile::Resource> icons = m_resources.ofType(IconType);
    // Entry 0 must describe the 32-pixel image and entry 1 the 16-pixel one. Each 14-byte entry
    // holds the width at 0, the height at 1, the colour count at 2, the bits per pixel at 6 and
    // the icon resource's number at 12.
    for (int i = 0; i < 2; ++i) {
        const int size = i == 0 ? 32 : 16;
        const qsizetype entry = 6 + 14 * i;
        QCOMPARE(quint8(group[entry]), quint8(size));
        QCOMPARE(quint8(group[entry + 1]), quint8(size));
        QCOMPARE(quint8(group[entry + 2]), quint8(16)); // colours
        QCOMPARE(word16At(group, entry + 6), quint16(4)); // bits per pixel

        // The entry's number is formatted like the names ResourceFile keeps, so number 2 is
        // matched as "#2".
        const QString id = QStringLiteral("#%1").arg(word16At(group, entry + 12));
        const auto icon = std::find_if(icons.cbegin(), icons.cend(), [&](const ResourceFile::Resource &r) { return r.name == id; });
        QVERIFY2(icon != icons.cend(), qPrintable(id));
        const QImage shown = decodeIconImage(icon->data, size);
        QVERIFY2(!shown.isNull(), "not a 16-colour icon image of the group's size");
        // The reference drawing is looked up by size, for example monitor-16.xpm for the 16-pixel
        // entry.
        const QImage drawn(environment("TAVRELIN_WINDOW_ICON_DIR") + QStringLiteral("/monitor-%1.xpm").arg(size));
        QVERIFY(!drawn.isNull());
        // The decoded icon must equal the drawing, after the drawing has passed through
        // withTransparencyCleared.
        QCOMPARE(shown, withTransparencyCleared(drawn));
    }
}

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestWindowsResource)
#include "tst_windowsresource.moc"
