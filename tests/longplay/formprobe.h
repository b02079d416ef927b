#pragma once

// The main window's controls by name, what they show, and real input to them:
// mouse events and keys go through the window, as the window system delivers them.

#include "boardlayout.h"
#include "iconpictures.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <array>

class Form1;
class FittedLabel;
class PictureBox;
class QAction;
class QPushButton;
class QWidget;
class QWindow;
class frmAbout;

class FormProbe
{
public:
    explicit FormProbe(Form1 &form);

    Form1 &form() const { return m_form; }
    PictureBox *box(int position) const { return m_boxes[static_cast<std::size_t>(position)]; }
    PictureBox *pic(int icon) const { return m_pics[static_cast<std::size_t>(icon)]; }
    QPushButton *button(const char *name) const;
    QAction *action(const char *name) const;
    FittedLabel *clockLabel() const;
    QWidget *dragOutline() const;
    static frmAbout *aboutWindow(); // the one that exists, shown or not

    // The icon whose picture a box shows, by the picture object it holds: -1 for
    // none, -2 for a picture that is none of the icon pictures.
    int iconShownIn(int position) const;
    qint64 iconPictureKey(int icon) const { return m_icons.key(icon); }

    // A widget's rectangle in the main window's coordinates.
    QRect rectInWindow(const QWidget *widget) const;

    void press(QPoint windowPoint) const;
    void move(QPoint windowPoint) const;
    void release(QPoint windowPoint) const;
    void click(const QWidget *widget) const; // at its centre, through the window it lies in
    void key(QWindow *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    QWindow *mainWindowHandle() const;
    // A menu bar item, then an item of its menu; false when a menu did not open or close.
    bool clickMenu(int barIndex, QAction *item = nullptr) const;

private:
    Form1 &m_form;
    std::array<PictureBox *, BoxCount> m_boxes{};
    std::array<PictureBox *, TileCount> m_pics{};
    IconPictures m_icons;
};
