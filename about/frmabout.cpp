#include "frmabout.h"

#include "appinfo.h"
#include "lineshape.h"
#include "numbertext.h"
#include "picturebox.h"
#include "pictures.h"
#include "windowcentring.h"
#include "windowenabled.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWindow>

namespace {

// Stored with every run of blanks: the layout of the two texts depends on them.
const char16_t PurposeText[] = u"Предназначението  на  приложението е за  развлечение и  проверка  познавате  ли  добре  основните  икони  на Microsoft Windows  и  Microsoft Office.";
const char16_t InstructionsText[] = u"              Указания за работа:   От меню \"Настройки\" определете   дали   ще  използвате  подсказки  при посочване на поле  и  да  се засича ли времето ви на работа. Щракнете  върху  бутон  \"Нов пъзел\"  и по  метода   \"Drag/Drop\"    преместете  иконите  на мястото им.";

// Arial 8.25 pt at 96 dpi, in pixels so that the layout does not follow the screen's dpi.
QFont textFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

// For the controls that set no font of their own: a plain sans at a size in which every
// caption fits its control, whatever the desktop's default font would be.
QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(caption);
    return label;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget *mainWindow_)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mainWindow(mainWindow_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the main window: while this is open the window system passes the main window
    // no input and hands its activation on to this one, and nothing of the main window greys.
    setWindowModality(Qt::WindowModal);
    WindowCentring::centreWhenShown(this);
    // Nothing is left to return to once the main window is gone, and nobody else owns this window.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    // Every close, whether by OK, Enter, Esc, the close box or the window system, ends here.
    connect(this, &QDialog::finished, this, &frmAbout::ReturnToMain);

    buildControls();
    FillAbout();
}

void frmAbout::buildControls()
{
    setWindowTitle(QStringLiteral("About MyApp"));
    setFont(windowFont());
    setWindowIcon(Pictures::windowIcon());
    setFixedSize(382, 237);

    // Each control lies on top of those made before it: the white line over the grey one.
    picIcon = new PictureBox(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->move(16, 16);
    picIcon->setAutoSize(true);
    picIcon->setPicture(QPixmap::fromImage(Pictures::windowIconImage(32)));
    // Reached by Tab and by a click, like any control with a tab stop: nothing is dragged here.
    picIcon->setFocusPolicy(Qt::StrongFocus);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(283, 159, 84, 23);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::CloseAbout);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(284, 196, 83, 23);
    cmdSysInfo->setAutoDefault(false);
    cmdSysInfo->setEnabled(false);

    auto *greyLine = new LineShape(QLine(5, 135, 375, 135), QColor(128, 128, 128), 1, this);
    greyLine->setObjectName(QStringLiteral("Line1_1"));

    lblDescription = makeLabel(this, "lblDescription", QRect(48, 75, 291, 39), QString::fromUtf16(PurposeText));
    lblDescription->setFont(textFont());
    setTextColour(lblDescription, Qt::black);

    lblTitle = makeLabel(this, "lblTitle", QRect(72, 16, 259, 32), QString::fromLatin1(App::Title));
    setTextColour(lblTitle, Qt::black);

    auto *whiteLine = new LineShape(QLine(9, 135, 378, 135), QColor(255, 255, 255), 2, this);
    whiteLine->setObjectName(QStringLiteral("Line1_0"));

    lblVersion = makeLabel(this, "lblVersion", QRect(75, 52, 259, 15), QStringLiteral("Version"));

    lblDisclaimer = makeLabel(this, "lblDisclaimer", QRect(8, 149, 264, 81), QString::fromUtf16(InstructionsText));
    lblDisclaimer->setFont(textFont());
    setTextColour(lblDisclaimer, Qt::black);

    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, cmdSysInfo);
    cmdOK->setFocus();
}

void frmAbout::FillAbout()
{
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(App::Title));
    const QString major = runtime::plainNumberText(App::Major);
    const QString minor = runtime::plainNumberText(App::Minor);
    const QString revision = runtime::plainNumberText(App::Revision);
    lblVersion->setText(QStringLiteral("Version ") + major + QLatin1Char('.') + minor + QLatin1Char('.') + revision);
    lblTitle->setText(QString::fromLatin1(App::Title));
}

void frmAbout::CloseAbout()
{
    close();
    // Once more, now that this window is gone: the close may have moved the focus elsewhere.
    ReturnToMain();
}

void frmAbout::ReturnToMain()
{
    if (!mainWindow)
        return;
    WindowEnabled::set(mainWindow, true);
    mainWindow->activateWindow();
    mainWindow->setFocus();
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // OK is also the cancel button: Esc presses it rather than merely rejecting the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Owned by the main window, before it is mapped: the window manager then keeps it off the
    // taskbar and knows which window it holds. It stays out of the main window's widget tree,
    // where QDialog would centre it on the main window rather than on the screen.
    if (mainWindow && windowHandle() && mainWindow->window()->windowHandle())
        windowHandle()->setTransientParent(mainWindow->window()->windowHandle());
}
