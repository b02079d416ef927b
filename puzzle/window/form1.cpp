#include "form1.h"

#include "appinfo.h"
#include "boxdrag.h"
#include "fittedlabel.h"
#include "formsurface.h"
#include "frmabout.h"
#include "lineshape.h"
#include "pictures.h"
#include "picturebox.h"
#include "windowcentring.h"
#include "windowenabled.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QSize ClientSize(751, 546);

const QColor TileColor(255, 255, 255);
const QColor SlotColor(240, 231, 255);
const QColor FieldColor(255, 255, 210);
const QColor Navy(0, 0, 128);

// Fonts are given in pixels, as the whole window is laid out in pixels.
QFont arialFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QString boxName(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

} // namespace

Form1::Form1(const runtime::Clock *clock, runtime::RandomSource *random, runtime::MessageDialog *messageDialog,
             QWidget *parent)
    : QMainWindow(parent)
    , m_clock(clock ? clock : &m_systemClock)
    , m_random(random ? random : &m_generator)
    , m_messageDialog(messageDialog ? messageDialog : &m_systemMessageDialog)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(App::Title));
    setWindowIcon(Pictures::windowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    buildControls();
    buildMenus();
    arrangeTabOrder();
    // A fixed border: the window keeps the size of its menu bar and client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InitBoard();

    // The first tile starts with the focus, so that Tab walks the board from its first box.
    Picture1[0]->setFocus();
    WindowCentring::centreWhenShown(this);

    // The control that has the focus, to give it back when the window gets the focus again.
    // The menu bar is no control: it takes the focus only while the player works a menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_surface->isAncestorOf(now))
            m_activeControl = now;
    });
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    m_surface = new FormSurface(this);
    m_surface->setObjectName(QStringLiteral("ClientArea"));
    m_surface->setFixedSize(ClientSize);
    m_surface->setPicture(Pictures::backgroundPixmap());
    setCentralWidget(m_surface);

    m_drag = new BoxDrag(m_surface, this);
    connect(m_drag, &BoxDrag::dropped, this, [this](PictureBox *target, PictureBox *source) {
        DropTile(static_cast<qint16>(target->index()), source);
    });

    // From the highest index down: a widget lies over its elder siblings, so where two
    // boxes meet, the one with the lower index is on top.
    for (int k = IconCount - 1; k >= 0; --k) {
        auto *box = new PictureBox(m_surface);
        box->setObjectName(boxName("Pic", k));
        box->setIndex(k);
        box->setGeometry(10, 35, 31, 31);
        box->setPicture(QPixmap::fromImage(Pictures::iconPicture(k)));
        box->hide();
        picOf(k) = box;
    }
    for (int p = BoxCount - 1; p >= 0; --p) {
        auto *box = new PictureBox(m_surface);
        box->setObjectName(boxName("Picture1", p));
        box->setIndex(p);
        box->setAutoSize(true);
        const BoxPlace place = boxPlace(p);
        box->setGeometry(place.left, place.top, BoxSize, BoxSize);
        if (p < FirstSlot) {
            box->setBackColor(TileColor);
        } else {
            box->setBackColor(SlotColor);
            // Made holding its icon's picture; InitBoard empties every slot before the
            // window is first shown.
            box->setPicture(picOf(p - FirstSlot)->picture());
            box->hide();
        }
        m_drag->addBox(box);
        boxAt(p) = box;
    }

    const QFont buttonFont = arialFont(13, QFont::Normal);
    const auto makeButton = [&](const char *name, const QString &caption, int left) {
        auto *button = new QPushButton(caption, m_surface);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, 513, 206, 28);
        button->setFont(buttonFont);
        // Enter is this window's business: focus must not move the default role.
        button->setAutoDefault(false);
        return button;
    };
    Command3 = makeButton("Command3", QStringLiteral("Изход от програмата"), 528);
    Command2 = makeButton("Command2", QStringLiteral("Нов пъзел"), 15);
    Command1 = makeButton("Command1", QStringLiteral("Край на подредбата"), 276);
    Command1->setEnabled(false);
    setDefaultButton(Command2);
    connect(Command1, &QPushButton::clicked, this, &Form1::CheckBoard);
    connect(Command2, &QPushButton::clicked, this, [this] { DealPuzzle(); });
    connect(Command3, &QPushButton::clicked, this, &Form1::EndProgram);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::ShowElapsed);
    Timer1->start();

    Line1 = new LineShape(QLine(4, 372, 745, 372), Navy, 3, m_surface);
    Line1->setObjectName(QStringLiteral("Line1"));

    lblTimer = new FittedLabel(m_surface);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    lblTimer->setGeometry(640, 450, 103, 55);
    lblTimer->setFont(arialFont(39, QFont::Bold));
    lblTimer->setColors(FieldColor, Navy);
    lblTimer->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblTimer->setText(QStringLiteral("00:00:00"));
    lblTimer->hide();
}

void Form1::buildMenus()
{
    QMenuBar *bar = menuBar();

    mnuPuzzle = bar->addMenu(QStringLiteral("Пъзел"));
    mnuPuzzle->setObjectName(QStringLiteral("mnuPuzzle"));
    mnuNew = mnuPuzzle->addAction(QStringLiteral("Нов пъзел"));
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    mnuNew->setShortcut(Qt::Key_F2);
    sep = mnuPuzzle->addSeparator();
    sep->setObjectName(QStringLiteral("sep"));
    mnuExit = mnuPuzzle->addAction(QStringLiteral("Изход"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuNivo = bar->addMenu(QStringLiteral("Настройки"));
    mnuNivo->setObjectName(QStringLiteral("mnuNivo"));
    mnuN1 = mnuNivo->addAction(QStringLiteral("подсказки"));
    mnuN1->setObjectName(QStringLiteral("mnuN1"));
    mnuN1->setCheckable(true);
    mnuN2 = mnuNivo->addAction(QStringLiteral("време"));
    mnuN2->setObjectName(QStringLiteral("mnuN2"));
    mnuN2->setCheckable(true);
    mnuN2->setChecked(true);

    // A command on the menu bar itself, with no menu of its own.
    mnuAbout = bar->addAction(QStringLiteral("за ") + QString::fromLatin1(App::Title));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    connect(mnuNew, &QAction::triggered, this, &Form1::DealPuzzle);
    connect(mnuExit, &QAction::triggered, this, &Form1::EndProgram);
    connect(mnuN1, &QAction::triggered, this, &Form1::ToggleHints);
    connect(mnuN2, &QAction::triggered, this, &Form1::ToggleClock);
    connect(mnuAbout, &QAction::triggered, this, &Form1::ShowAbout);
}

void Form1::arrangeTabOrder()
{
    // Tab walks the controls in this order, passing over those that cannot take the focus at the moment.
    std::vector<QWidget *> order;
    for (int p = 0; p <= 17; ++p)
        order.push_back(boxAt(p));
    order.push_back(Command1);
    order.push_back(lblTimer);
    for (int p = 18; p <= 25; ++p)
        order.push_back(boxAt(p));
    order.push_back(Command2);
    order.push_back(Command3);
    for (int p = 26; p <= 29; ++p)
        order.push_back(boxAt(p));
    for (PictureBox *box : Pic)
        order.push_back(box);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form1::InitBoard()
{
    for (int k = 0; k < IconCount; ++k)
        hintOf(k) = IconDescription(k);

    // The only seeding in the run: every deal draws from the sequence that starts here.
    m_generator.seedFromClock();

    for (int k = 0; k < IconCount; ++k)
        slotOf(k)->setPicture(QPixmap());
}

void Form1::setDefaultButton(QPushButton *button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    m_defaultButton->setDefault(true);
}

void Form1::DealPuzzle()
{
    m_drag->cancel(); // the deal replaces every picture: a drag held meanwhile has nothing left to drop
    Command1->setEnabled(true);
    setDefaultButton(Command1);

    for (int k = 0; k < IconCount; ++k) {
        PictureBox *slot = slotOf(k);
        slot->hide();
        slot->setPicture(QPixmap());
    }

    // Nothing reads the board while the slots are emptied, so the whole rule runs here.
    m_board.DealBoard(*m_random);

    for (int i = 0; i < TileCount; ++i) {
        const int icon = m_board.IconAt(i);
        boxAt(i)->setPicture(picOf(icon)->picture());
        slotOf(icon)->show();
    }

    StartTime = m_clock->now();

    if (mnuN2->isChecked()) {
        lblTimer->setText(QStringLiteral("00:00:00"));
        lblTimer->show();
    } else {
        lblTimer->hide();
    }
}

void Form1::DropTile(qint16 index, PictureBox *source)
{
    PictureBox *target = boxAt(index);
    // Accepted exactly when the target shows no picture.
    if (!target->picture().isNull())
        return;

    target->setPicture(source->picture());
    source->setPicture(QPixmap());
    m_board.MoveEntry(index, source->index());
}

void Form1::CheckBoard()
{
    // The message box below runs its own loop: a drag must not outlive the check.
    m_drag->cancel();

    const ScoreResult result = m_board.ScoreBoard();
    for (int slot : result.rightSlots)
        boxAt(slot)->hide();

    m_messageDialog->show(this, result.text, result.icon, QStringLiteral("Резултат"));

    if (result.solved) {
        Command1->setEnabled(false);
        setDefaultButton(Command2);
        lblTimer->hide();
    }
}

void Form1::ToggleHints()
{
    // The menu item has already turned its check mark over when its click arrives here.
    const bool hintsOn = mnuN1->isChecked();
    for (int k = 0; k < IconCount; ++k)
        slotOf(k)->setToolTip(hintsOn ? hintOf(k) : QString());
}

void Form1::ToggleClock()
{
    // As above, the check mark is already the new one.
    lblTimer->setVisible(mnuN2->isChecked());
}

void Form1::ShowElapsed()
{
    lblTimer->setText(runtime::timeText(runtime::dateDifference(StartTime, m_clock->now())));
}

void Form1::ShowAbout()
{
    // From here on the About window takes the input: a drag held meanwhile ends with no drop.
    m_drag->cancel();
    WindowEnabled::set(this, false);
    // Modal to this window, which it holds deaf but unchanged until it closes; it deletes
    // itself on closing and enables this window again.
    auto *about = new frmAbout(this);
    about->show();
}

void Form1::EndProgram()
{
    QCoreApplication::exit(0);
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    if (!WindowEnabled::isEnabled(this))
        return;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Enter presses the default button wherever the focus is: the other buttons pass
    // it on to here (they are not auto-default), and Space presses a focused one.
    if (m_defaultButton && m_defaultButton->isEnabled())
        m_defaultButton->click();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // While the About window holds this one disabled, its close box does nothing.
    if (!WindowEnabled::isEnabled(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Form1::focusInEvent(QFocusEvent *event)
{
    QMainWindow::focusInEvent(event);
    // The window itself takes no keys: it hands the focus back to the control that had it
    // last, or else on to the next control that can take it.
    if (m_activeControl && m_activeControl->isVisible() && m_activeControl->isEnabled())
        m_activeControl->setFocus(Qt::OtherFocusReason);
    else
        focusNextChild();
}

void Form1::changeEvent(QEvent *event)
{
    // A drag broken off by losing the window's focus ends with no drop.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_drag->cancel();
    QMainWindow::changeEvent(event);
}
