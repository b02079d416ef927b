#pragma once

#include "board.h"
#include "datetime.h"
#include "icontable.h"
#include "messagedialog.h"
#include "randomsource.h"
#include "systemmessagedialog.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstddef>

class BoxDrag;
class FittedLabel;
class FormSurface;
class LineShape;
class PictureBox;
class QAction;
class QMenu;
class QPushButton;
class QTimer;

// The main window: the board over the background picture, the menus, the three
// buttons and the clock label. Every control carries its name as its objectName
// ("Picture1(7)", "Pic(3)", "Command1", "lblTimer", "mnuNew", ...).
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    // The clock, the random source and the message box are the system's own unless given.
    explicit Form1(const runtime::Clock *clock = nullptr, runtime::RandomSource *random = nullptr,
                   runtime::MessageDialog *messageDialog = nullptr, QWidget *parent = nullptr);
    ~Form1() override;

    const Board &board() const { return m_board; }
    QPushButton *defaultButton() const { return m_defaultButton; }

public slots:
    void DealPuzzle();
    void DropTile(qint16 index, PictureBox *source);
    void CheckBoard();
    void ToggleHints();
    void ToggleClock();
    void ShowElapsed();
    void ShowAbout();
    void EndProgram();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void arrangeTabOrder();
    void InitBoard();
    void setDefaultButton(QPushButton *button);

    // The boxes and hints by number: a board position or an icon number becomes an index here alone.
    PictureBox *&boxAt(int position) { return Picture1[static_cast<std::size_t>(position)]; }
    PictureBox *slotOf(int icon) { return boxAt(FirstSlot + icon); }
    PictureBox *&picOf(int icon) { return Pic[static_cast<std::size_t>(icon)]; }
    QString &hintOf(int icon) { return IconHint[static_cast<std::size_t>(icon)]; }

    // Window state.
    std::array<QString, IconCount> IconHint;
    runtime::DateTime StartTime; // empty (a midnight) until the first deal
    Board m_board;

    runtime::SystemClock m_systemClock;
    runtime::RandomGenerator m_generator;
    const runtime::Clock *m_clock;
    runtime::RandomSource *m_random;
    runtime::SystemMessageDialog m_systemMessageDialog;
    runtime::MessageDialog *m_messageDialog;

    // Controls.
    FormSurface *m_surface = nullptr;
    std::array<PictureBox *, BoxCount> Picture1{};
    std::array<PictureBox *, IconCount> Pic{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    FittedLabel *lblTimer = nullptr;
    LineShape *Line1 = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *m_defaultButton = nullptr; // the one Enter presses
    QPointer<QWidget> m_activeControl;       // the focus to give back after the About window
    BoxDrag *m_drag = nullptr;

    // Menus.
    QMenu *mnuPuzzle = nullptr;
    QAction *mnuNew = nullptr;
    QAction *sep = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuNivo = nullptr;
    QAction *mnuN1 = nullptr;
    QAction *mnuN2 = nullptr;
    QAction *mnuAbout = nullptr;
};
