// `cmake --install` into a temporary prefix: the program, a desktop entry that a desktop's
// menu accepts and that names them, and the window icon in the hicolor theme.

#include "transparentpixels.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

// Runs a program to its end; its output, both channels, goes to `output`.
bool run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    *output = QString::fromLocal8Bit(process.readAll());
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The keys of a desktop entry's main group and their values.
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inMainGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theDesktopEntryNamesTheProgramAndItsIcon();
    void theIconsAreTheWindowIcon_data();
    void theIconsAreTheWindowIcon();
    void theDesktopEntryIsValid();

private:
    QTemporaryDir m_prefix;
    QString desktopEntry() const { return m_prefix.filePath(QStringLiteral("share/applications/tavrelin.desktop")); }
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QString output;
    QVERIFY2(run(environment("TAVRELIN_CMAKE"),
                 {QStringLiteral("--install"), environment("TAVRELIN_BUILD_DIR"), QStringLiteral("--prefix"), m_prefix.path()},
                 &output),
             qPrintable(output));
}

void TestInstall::theDesktopEntryNamesTheProgramAndItsIcon()
{
    const QHash<QString, QString> entry = desktopEntryKeys(desktopEntry());
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Tavrelin"));
    QVERIFY(entry.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Game")));

    // The command is the installed program, found on the path as bin/<Exec>.
    const QFileInfo program(m_prefix.filePath(QStringLiteral("bin/") + entry.value(QStringLiteral("Exec"))));
    QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));

    // The icon is named as the theme's files are.
    const QString icon = entry.value(QStringLiteral("Icon"));
    for (const char *size : {"16x16", "32x32"})
        QVERIFY2(QFileInfo::exists(m_prefix.filePath(QStringLiteral("share/icons/hicolor/%1/apps/%2.png").arg(QLatin1String(size), icon))),
                 qPrintable(icon));
}

void TestInstall::theIconsAreTheWindowIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestInstall::theIconsAreTheWindowIcon()
{
    QFETCH(int, size);
    const QImage installed(m_prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/tavrelin.png").arg(size)));
    const QImage drawn(environment("TAVRELIN_WINDOW_ICON_DIR") + QStringLiteral("/monitor-%1.xpm").arg(size));
    QVERIFY(!drawn.isNull());
    QCOMPARE(installed.size(), QSize(size, size));
    QCOMPARE(withTransparencyCleared(installed), withTransparencyCleared(drawn));
}

void TestInstall::theDesktopEntryIsValid()
{
    QString output;
    QVERIFY2(run(environment("TAVRELIN_DESKTOP_FILE_VALIDATE"), {desktopEntry()}, &output), qPrintable(output));
    QVERIFY2(output.trimmed().isEmpty(), qPrintable(output)); // not even a hint
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
