/*
 * Sets the flags and screen geometry once at construction; each paint fills the whole window with
 * its one colour.
 */
#include "coverwindow.h"

#include <QPainter>

CoverWindow::CoverWindow(const QRect &screenRect, QColor colour)
    : m_colour(colour)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setGeometry(screenRect);
}

void CoverWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), m_colour);
}
