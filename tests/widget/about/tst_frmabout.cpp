/*
 * Widget tests of the About window, opened over a plain widget that stands in for the main window
 * and, in one test, over Form1 through its menu bar. Each test calls open, which disables the main
 * window, creates the About window with it, shows it and waits for focus on OK; control then finds
 * a child by object name and stops the run if none exists. The tests check texts, pixel geometry,
 * fonts, rendering and the separator, then each way of closing, which must re-enable and focus the
 * main window and delete the About window. init and cleanup give every test a new main window and
 * remove any About window left over.
 */
#include "../captionink.h"
#include "form1.h"
#include "frmabout.h"
#include "picturebox.h"
#include "pictures.h"
#include "windowenabled.h"

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// The expected description, compared with the label character for character; its length is
// asserted separately.
const QString Purpose = QString::fromUtf16(u"Предназначението  на  приложението е за  развлечение и  проверка  познавате  ли  добре  основните  икони  на Microsoft Windows  и  Microsoft Office.");
// The expected instructions, with the leading blanks and the inner runs of spaces kept; the tests
// check both.
const QString Instructions = QString::fromUtf16(u"              Указания за работа:   От меню \"Настройки\" определете   дали   ще  използвате  подсказки  при посочване на поле  и  да  се засича ли времето ви на работа. Щракнете  върху  бутон  \"Нов пъзел\"  и по  метода   \"Drag/Drop\"    преместете  иконите  на мястото им.");

// The ways of closing the window; Q_DECLARE_METATYPE below lets these values fill a test data
// column.
enum class CloseWay { ClickOK, SpaceOnOK, Return, KeypadEnter, Escape, CloseBox, WidgetClose };

} // namespace

Q_DECLARE_METATYPE(CloseWay)

// A plain widget stands in for the main window: the About window only enables it and focuses it.
class TestFrmAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillsCaptionTitleAndVersion();
    void keepsTheTwoTextsAsStored();
    void rendersTheLeadingBlanksOfTheInstructions();
    void controlsStandAtTheirPixels_data();
    void controlsStandAtTheirPixels();
    void fixedDialogCentredWithoutTaskbarButton();
    void fontsAndColours();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void showsTheWindowIcon();
    void separatorIsGreyUnderAWhiteLine();

    void everyWayOfClosingReturnsToTheMainWindow_data();
    void everyWayOfClosingReturnsToTheMainWindow();
    void focusStartsOnOKAndTabAlternatesWithTheIcon();
    void systemInfoDoesNothing();
    void secondOpeningMakesANewWindow();
    void goesAwayWithTheMainWindow();

private:
    void open();
    template<typename T> T *control(const char *name);

    // Owned by the fixture, so resetting it, in cleanup or in a test, destroys the main window.
    std::unique_ptr<QWidget> mainWindow;
    // A QPointer becomes null once the window is deleted, so tests can wait for the deletion and
    // cleanup can delete it without deleting it twice.
    QPointer<frmAbout> about;
};

void TestFrmAbout::init()
{
    mainWindow = std::make_unique<QWidget>();
    mainWindow->resize(300, 200);
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
}

void TestFrmAbout::cleanup()
{
    // about is null if the window already closed and deleted itself; it is deleted before the main
    // window so it does not outlive this test.
    delete about;
    mainWindow.reset();
}

// What the main window does when the player asks for the About window.
void TestFrmAbout::open()
{
    // The main window is disabled before the About window exists, as the real caller does; each
    // way of closing must enable it again.
    WindowEnabled::set(mainWindow.get(), false);
    about = new frmAbout(mainWindow.get());
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Waits until focus settles on OK, so each test starts from the same focus.
    QTRY_COMPARE(QApplication::focusWidget(), about->findChild<QWidget *>(QStringLiteral("cmdOK")));
}

template<typename T> T *TestFrmAbout::control(const char *name)
{
    T *found = about->findChild<T *>(QString::fromLatin1(name));
    // qFatal stops the whole run and names the control, rather than leaving a null pointer to
    // crash later.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void TestFrmAbout::fillsCaptionTitleAndVersion()
{
    open();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Tavrelin"));
    QCOMPARE(control<QLabel>("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
    QCOMPARE(control<QLabel>("lblTitle")->text(), QStringLiteral("Tavrelin"));
    QCOMPARE(control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
}

void TestFrmAbout::keepsTheTwoTextsAsStored()
{
    open();
    auto *description = control<QLabel>("lblDescription");
    auto *disclaimer = control<QLabel>("lblDisclaimer");
    // Fixed lengths catch an edit to the constants themselves, such as collapsed blanks, which a
    // comparison with the label alone would not reveal.
    QCOMPARE(Purpose.size(), 148);
    QCOMPARE(Instructions.size(), 270);
    QCOMPARE(description->text(), Purpose);
    QCOMPARE(disclaimer->text(), Instructions);
    QVERIFY(disclaimer->text().startsWith(QString(14, QLatin1Char(' ')) + QStringLiteral("Указания")));
    QVERIFY(disclaimer->text().contains(QStringLiteral("\"Drag/Drop\"    преместете")));
    // Shown as plain text, wrapped: nothing is parsed or collapsed.
    QCOMPARE(description->textFormat(), Qt::PlainText);
    QCOMPARE(disclaimer->textFormat(), Qt::PlainText);
    QVERIFY(description->wordWrap());
    QVERIFY(disclaimer->wordWrap());
}

// The first ink of the instructions' first line lies after fourteen blanks' width.
void TestFrmAbout::rendersTheLeadingBlanksOfTheInstructions()
{
    open();
    auto *disclaimer = control<QLabel>("lblDisclaimer");
    const QImage image = disclaimer->grab().toImage();
    const QFontMetrics metrics(disclaimer->font());
    int firstInk = -1;
    // Columns are scanned left to right within the first line's height; the first pixel darker
    // than mid grey marks the first ink.
    for (int x = 0; x < image.width() && firstInk < 0; ++x)
        for (int y = 0; y < metrics.height() && y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = x;
                break;
            }
    const int blanks = metrics.horizontalAdvance(QString(14, QLatin1Char(' ')));
    // Allows a small rendering offset, one pixel before and three after the fourteen blanks'
    // width.
    QVERIFY2(firstInk >= blanks - 1 && firstInk <= blanks + 3,
             qPrintable(QStringLiteral("first ink at %1, fourteen blanks are %2 px").arg(firstInk).arg(blanks)));
}

void TestFrmAbout::controlsStandAtTheirPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 36, 36);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 159, 84, 23);
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 196, 83, 23);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(48, 75, 291, 39);
    QTest::newRow("lblTitle") << "lblTitle" << QRect(72, 16, 259, 32);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(75, 52, 259, 15);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(8, 149, 264, 81);
}

void TestFrmAbout::controlsStandAtTheirPixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    open();
    // Each row also checks the dialog's fixed size of 382 by 237, the frame the positions are
    // measured in.
    QCOMPARE(about->size(), QSize(382, 237));
    QCOMPARE(control<QWidget>(qPrintable(name))->geometry(), geometry);
}

void TestFrmAbout::fixedDialogCentredWithoutTaskbarButton()
{
    open();
    QCOMPARE(about->minimumSize(), QSize(382, 237));
    QCOMPARE(about->maximumSize(), QSize(382, 237));
    const Qt::WindowFlags flags = about->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Only the close button is shown: no minimise, maximise or help button.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));

    // Outside the main window's widget tree, so the disabled main window leaves it working ...
    QCOMPARE(about->parentWidget(), nullptr);
    QVERIFY(!WindowEnabled::isEnabled(mainWindow.get()));
    QVERIFY(about->isEnabled());
    QVERIFY(control<QPushButton>("cmdOK")->isEnabled());
    // ... but owned by it at the window-system level, which keeps it off the taskbar.
    QCOMPARE(about->windowHandle()->transientParent(), mainWindow->windowHandle());

    // Centring is measured on the frame, title bar included, within one pixel to allow for an odd
    // leftover.
    const QPoint screenCentre = about->screen()->availableGeometry().center();
    const QPoint centre = about->frameGeometry().center();
    QVERIFY2(qAbs(centre.x() - screenCentre.x()) <= 1 && qAbs(centre.y() - screenCentre.y()) <= 1,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
}

void TestFrmAbout::fontsAndColours()
{
    open();
    for (const char *name : {"lblDescription", "lblDisclaimer"}) {
        // The face the text is drawn in: Arial, or its metric twin Liberation Sans.
        const QFont font = control<QLabel>(name)->font();
        // QFontInfo reports the face actually used after substitution, not the one requested.
        const QFontInfo used(font);
        QVERIFY2(used.family() == QLatin1String("Arial") || used.family() == QLatin1String("Liberation Sans"),
                 qPrintable(used.family()));
        QCOMPARE(used.pixelSize(), 11);
        QCOMPARE(used.weight(), int(QFont::Normal));
        QVERIFY(!used.italic() && !font.underline() && !font.strikeOut());
    }
    // The rest share the window's own font, chosen so that every caption fits: a plain sans
    // of 11 pixels, whatever the desktop's default.
    for (const char *name : {"cmdOK", "cmdSysInfo", "lblTitle", "lblVersion"}) {
        const QFontInfo shown(control<QWidget>(name)->font());
        QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(shown.pixelSize(), 11);
        QVERIFY(!shown.bold() && !shown.italic());
    }

    // These labels are black, while the version keeps the window's own text colour.
    for (const char *name : {"lblDescription", "lblTitle", "lblDisclaimer"})
        QCOMPARE(control<QWidget>(name)->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control<QWidget>("lblVersion")->palette().color(QPalette::WindowText),
             about->palette().color(QPalette::WindowText));
}

void TestFrmAbout::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"cmdOK", "cmdSysInfo", "lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Drawn whole and clear of the control's edge: a button's caption keeps off its raised edge.
// A label's wraps at spaces within its width and runs down from its top-left corner: given
// room below, it must draw nothing on or beyond its bottom row.
void TestFrmAbout::everyCaptionFitsItsControl()
{
    QFETCH(QString, name);
    open();
    QRect ink;
    QRect room;
    if (auto *button = about->findChild<QPushButton *>(name)) {
        // ink is the box around what the caption draws when the control is rendered at the given
        // size.
        ink = captionInk(button, button->size());
        // Three pixels on each side are kept clear for the button's raised edge.
        room = button->rect().adjusted(3, 3, -3, -3);
    } else {
        auto *label = control<QLabel>(qPrintable(name));
        // Forty extra pixels give a caption that wraps to too many lines room to show it, and the
        // room leaves out the label's bottom row, so such a caption is caught.
        ink = captionInk(label, label->size() + QSize(0, 40));
        room = label->rect().adjusted(0, 0, 0, -1);
    }
    // An empty box means nothing was drawn, which would otherwise pass the containment check.
    QVERIFY(!ink.isEmpty());
    QVERIFY2(room.contains(ink), qPrintable(QStringLiteral("the caption covers %1,%2 to %3,%4; it must stay within %5,%6 to %7,%8")
                                                .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                                .arg(room.left()).arg(room.top()).arg(room.right()).arg(room.bottom())));
}

void TestFrmAbout::showsTheWindowIcon()
{
    open();
    auto *picIcon = control<PictureBox>("picIcon");
    const QImage shown = picIcon->picture().toImage().convertToFormat(QImage::Format_ARGB32);
    // The picture must be 32 by 32 and equal to the window icon rendered at that size.
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown, Pictures::windowIconImage(32).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(picIcon->size(), QSize(36, 36)); // the picture and its 2-pixel edge

    // Painted inside the edge: every opaque pixel of the icon shows as it is.
    const QImage painted = picIcon->grab().toImage();
    // Only fully opaque icon pixels are compared, since translucent ones blend with the
    // background; each is looked for two pixels in, past the edge.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(shown.pixel(x, y)) == 255 && painted.pixel(2 + x, 2 + y) != shown.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("icon pixel %1,%2 not shown").arg(x).arg(y)));
    // Strong focus makes the icon a Tab stop, which the focus test relies on.
    QCOMPARE(picIcon->focusPolicy(), Qt::StrongFocus);
}

void TestFrmAbout::separatorIsGreyUnderAWhiteLine()
{
    open();
    const QImage image = about->grab().toImage();
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(6, 135), qRgb(128, 128, 128)); // the grey line starts before the white one
    QCOMPARE(image.pixel(200, 135), white);            // the white one, created later, lies on top
    QCOMPARE(image.pixel(200, 136), white);
    QCOMPARE(image.pixel(378, 136), white);
    // The rows just above and below the white pair, and the column past its right end, must not be
    // white.
    QVERIFY(image.pixel(200, 134) != white);
    QVERIFY(image.pixel(200, 137) != white);
    QVERIFY(image.pixel(380, 135) != white);
}

void TestFrmAbout::everyWayOfClosingReturnsToTheMainWindow_data()
{
    // The fromIcon rows send the key to the icon, showing Enter and Esc close the window from any
    // focus, not only from OK.
    QTest::addColumn<CloseWay>("way");
    QTest::addColumn<bool>("fromIcon");
    QTest::newRow("click on OK") << CloseWay::ClickOK << false;
    QTest::newRow("Space on OK") << CloseWay::SpaceOnOK << false;
    QTest::newRow("Enter") << CloseWay::Return << false;
    QTest::newRow("keypad Enter") << CloseWay::KeypadEnter << false;
    QTest::newRow("Esc") << CloseWay::Escape << false;
    QTest::newRow("close box") << CloseWay::CloseBox << false;
    QTest::newRow("QWidget::close") << CloseWay::WidgetClose << false;
    QTest::newRow("Enter on the icon") << CloseWay::Return << true;
    QTest::newRow("Esc on the icon") << CloseWay::Escape << true;
}

void TestFrmAbout::everyWayOfClosingReturnsToTheMainWindow()
{
    QFETCH(CloseWay, way);
    QFETCH(bool, fromIcon);
    open();
    auto *cmdOK = control<QPushButton>("cmdOK");
    // Counts OK's clicked signal: the keyboard ways must press OK, while the close box and close()
    // go round it.
    QSignalSpy okClicks(cmdOK, &QPushButton::clicked);
    if (fromIcon) {
        control<QWidget>("picIcon")->setFocus();
        QTRY_VERIFY(control<QWidget>("picIcon")->hasFocus());
    }
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The main window is still disabled here, so the enabling checked later comes from the
    // closing.
    QVERIFY(!WindowEnabled::isEnabled(mainWindow.get()));

    switch (way) {
    case CloseWay::ClickOK: QTest::mouseClick(cmdOK, Qt::LeftButton); break;
    case CloseWay::SpaceOnOK: QTest::keyClick(cmdOK, Qt::Key_Space); break;
    case CloseWay::Return: QTest::keyClick(focus, Qt::Key_Return); break;
    case CloseWay::KeypadEnter: QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier); break;
    case CloseWay::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
    case CloseWay::CloseBox: QVERIFY(about->windowHandle()->close()); break; // as the title bar does
    case CloseWay::WidgetClose: QVERIFY(about->close()); break;
    }

    const bool pressesOK = way != CloseWay::CloseBox && way != CloseWay::WidgetClose;
    QCOMPARE(okClicks.size(), pressesOK ? 1 : 0);
    QVERIFY(WindowEnabled::isEnabled(mainWindow.get()));
    QTRY_VERIFY(about.isNull()); // deleted: the next opening starts afresh
    // Activation and focus pass back through the window system, so they are awaited rather than
    // read at once.
    QTRY_COMPARE(QApplication::activeWindow(), mainWindow.get());
    QTRY_VERIFY(mainWindow->hasFocus());
}

void TestFrmAbout::focusStartsOnOKAndTabAlternatesWithTheIcon()
{
    open();
    auto *cmdOK = control<QWidget>("cmdOK");
    auto *picIcon = control<QWidget>("picIcon");
    QTRY_COMPARE(QApplication::focusWidget(), cmdOK);
    QTest::keyClick(cmdOK, Qt::Key_Tab);
    // cmdSysInfo is disabled and so skipped: Tab and Backtab must cycle between OK and the icon
    // alone.
    QCOMPARE(QApplication::focusWidget(), picIcon);
    QTest::keyClick(picIcon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdOK);
    QTest::keyClick(cmdOK, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), picIcon);
    QTest::keyClick(picIcon, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), cmdOK);
}

void TestFrmAbout::systemInfoDoesNothing()
{
    open();
    auto *cmdSysInfo = control<QPushButton>("cmdSysInfo");
    QVERIFY(!cmdSysInfo->isEnabled());
    QSignalSpy clicks(cmdSysInfo, &QPushButton::clicked);
    QSignalSpy finished(about.data(), &QDialog::finished);
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();

    QTest::mouseClick(cmdSysInfo, Qt::LeftButton);
    // Alt+S goes both to the dialog and to the focused control, to cover the mnemonic whichever
    // way it would be routed.
    QTest::keyClick(about, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // Gives any queued events time to act before the checks.
    QTest::qWait(20);

    QCOMPARE(clicks.size(), 0);
    QCOMPARE(finished.size(), 0);
    QVERIFY(about && about->isVisible());
    QVERIFY(!cmdSysInfo->isEnabled());
    QVERIFY(!WindowEnabled::isEnabled(mainWindow.get()));
    // No new top-level window may appear.
    QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("cmdOK"));
}

// Opened as the player opens it, from the main window's menu bar: each opening makes a
// new window, filled afresh, and holds the main window until it closes.
void TestFrmAbout::secondOpeningMakesANewWindow()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QMenuBar *bar = form.menuBar();
    QAction *item = form.findChild<QAction *>(QStringLiteral("mnuAbout"));
    QVERIFY(item);
    QPointer<frmAbout> previous;
    for (int opening = 0; opening < 2; ++opening) {
        // Clicks the centre of the About item's place in the menu bar, as the player would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<frmAbout *>(widget); shown && shown->isVisible())
                about = shown;
        QVERIFY(about);
        // previous is null on the first pass; on the second it pointed to the first window, which
        // its closing deleted.
        QVERIFY(!previous); // the first opening's window is gone: this one is new
        QVERIFY(QTest::qWaitForWindowActive(about));
        QVERIFY(!WindowEnabled::isEnabled(&form));
        QCOMPARE(about->windowTitle(), QStringLiteral("About Tavrelin"));
        QCOMPARE(control<QLabel>("lblTitle")->text(), QStringLiteral("Tavrelin"));
        QCOMPARE(control<QLabel>("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(control<QLabel>("lblDescription")->text(), Purpose);
        QCOMPARE(control<QLabel>("lblDisclaimer")->text(), Instructions);
        QVERIFY(!control<QWidget>("cmdSysInfo")->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>("cmdOK"));
        previous = about;
        // Esc sent to the icon closes the window; the next pass then opens it again.
        QTest::keyClick(control<QWidget>("picIcon"), Qt::Key_Escape);
        QTRY_VERIFY(about.isNull());
        QVERIFY(WindowEnabled::isEnabled(&form));
    }
}

void TestFrmAbout::goesAwayWithTheMainWindow()
{
    open();
    // Destroying the main window deletes the About window at once, with no turn of the event loop,
    // although the About window is not its child widget.
    mainWindow.reset();
    QVERIFY(about.isNull());
}

// Creates the QApplication that the widgets need before the tests run.
QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
