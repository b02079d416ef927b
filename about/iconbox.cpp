/*
 * Shows one pixmap inside a sunken frame; setPicture sizes the box to fit it and paintEvent draws
 * it inside the border.
 */
#include "iconbox.h"

#include <QPainter>

IconBox::IconBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    setFocusPolicy(Qt::StrongFocus);
}

void IconBox::setPicture(const QPixmap &picture)
{
    shownPicture = picture;
    // A 32 x 32 picture gives a 36 x 36 box.
    resize(picture.deviceIndependentSize().toSize() + QSize(2 * BorderWidth, 2 * BorderWidth));
    update();
}

void IconBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(BorderWidth, BorderWidth, shownPicture);
}
