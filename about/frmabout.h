#pragma once

#include <QDialog>
#include <QPointer>

class PictureBox;
class QLabel;
class QPushButton;

// The About window: the program's title and version, what it is for and how to play it.
// A window of its own, modal to the main window, which it holds disabled while it is open.
// It deletes itself when closed, and every way of closing it gives the main window back its
// input and the focus.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *mainWindow);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void FillAbout();
    void CloseAbout();
    void ReturnToMain();

    QPointer<QWidget> mainWindow;
    PictureBox *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDisclaimer = nullptr;
};
