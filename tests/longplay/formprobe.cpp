/*
 * Gives tests access to the main window's widgets by object name and lets them drive those widgets
 * with synthetic Qt events. The constructor looks up the boxes once and keeps the pointers; the
 * other look-ups search the widget tree on every call. Mouse helpers that take points use
 * main-window coordinates and go through the window handle. click and clickMenu instead map a
 * widget's centre into the right window before sending the event.
 */
#include "formprobe.h"

#include "fittedlabel.h"
#include "form1.h"
#include "frmabout.h"
#include "picturebox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

FormProbe::FormProbe(Form1 &form)
    : m_form(form)
    , m_icons(form)
{
    // findChild returns null when no child has that name; the accessors return the stored pointer
    // without checking it.
    for (int p = 0; p < BoxCount; ++p)
        m_boxes[static_cast<std::size_t>(p)] = form.findChild<PictureBox *>(QStringLiteral("Picture1(%1)").arg(p));
    for (int k = 0; k < TileCount; ++k) {
        PictureBox *pic = form.findChild<PictureBox *>(QStringLiteral("Pic(%1)").arg(k));
        m_pics[static_cast<std::size_t>(k)] = pic;
    }
}

QPushButton *FormProbe::button(const char *name) const
{
    return m_form.findChild<QPushButton *>(QLatin1String(name));
}

QAction *FormProbe::action(const char *name) const
{
    return m_form.findChild<QAction *>(QLatin1String(name));
}

FittedLabel *FormProbe::clockLabel() const
{
    return m_form.findChild<FittedLabel *>(QStringLiteral("lblTimer"));
}

QWidget *FormProbe::dragOutline() const
{
    return m_form.findChild<QWidget *>(QStringLiteral("DragOutline"));
}

// Scans every top-level widget and returns the first frmAbout it finds, or null.
frmAbout *FormProbe::aboutWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<frmAbout *>(widget))
            return about;
    }
    return nullptr;
}

int FormProbe::iconShownIn(int position) const
{
    // Identifies the icon by the picture object the box holds, through m_icons.
    return m_icons.iconOf(box(position)->picture());
}

QRect FormProbe::rectInWindow(const QWidget *widget) const
{
    // The widget's origin is mapped into main-window coordinates; its size is unchanged.
    return QRect(widget->mapTo(&m_form, QPoint(0, 0)), widget->size());
}

QWindow *FormProbe::mainWindowHandle() const
{
    return m_form.windowHandle();
}

void FormProbe::press(QPoint windowPoint) const
{
    // Always the left button, at a point in main-window coordinates.
    QTest::mousePress(mainWindowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint);
}

void FormProbe::move(QPoint windowPoint) const
{
    QTest::mouseMove(mainWindowHandle(), windowPoint);
}

void FormProbe::release(QPoint windowPoint) const
{
    QTest::mouseRelease(mainWindowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint);
}

void FormProbe::click(const QWidget *widget) const
{
    QWidget *top = widget->window();
    // Maps into the widget's own top-level window, so widgets inside the About window are reached
    // through that window.
    const QPoint point = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

void FormProbe::key(QWindow *window, int key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
}

bool FormProbe::clickMenu(int barIndex, QAction *item) const
{
    QMenuBar *bar = m_form.menuBar();
    // The bar item's centre is mapped from bar coordinates to form coordinates, because the click
    // goes to the main window.
    QAction *top = bar->actions().at(barIndex);
    QTest::mouseClick(mainWindowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(&m_form, bar->actionGeometry(top).center()));
    QMenu *menu = top->menu();
    // With no item, or an entry that has no menu, the single click is all there is and nothing is
    // waited for.
    if (!item || !menu)
        return true;
    // Waits up to two seconds for the popup to open, clicks the item in the menu's own
    // coordinates, then waits up to two seconds for it to close.
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000);
}
