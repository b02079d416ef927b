/*
 * Draws a horizontal line as a widget filled with one colour, its geometry being the line itself.
 */
#include "linecontrol.h"

#include <QPainter>

LineControl::LineControl(QWidget *parent, int x1, int x2, int y, const QColor &colour, int width)
    : QWidget(parent), lineColour(colour)
{
    setGeometry(x1, y, x2 - x1, width);
    // Clicks pass through to the controls beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), lineColour);
}
