#include "formsurface.h"

#include <QPaintEvent>
#include <QPainter>

FormSurface::FormSurface(QWidget *parent)
    : QWidget(parent)
{
    // Button faces' colour, the usual ground of a window's controls, wherever the
    // background picture leaves the client area bare.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void FormSurface::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void FormSurface::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, m_picture);
}
