/*
 * Draws a one-line caption over a filled background and squeezes it across when it is wider than
 * the widget. setText and setAlignment only schedule a repaint. paintEvent takes its squeeze from
 * horizontalScale, lays the text out in a rectangle widened by the same factor, and lets the
 * painter's scale narrow it back to the label's width.
 */
#include "fittedlabel.h"

#include <QPainter>

FittedLabel::FittedLabel(QWidget *parent)
    : QWidget(parent)
{
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // Opaque: a new caption repaints the label alone, never what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FittedLabel::setText(const QString &text)
{
    // Setting the same caption again returns here, so it causes no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FittedLabel::setColors(const QColor &background, const QColor &foreground)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, foreground);
    setPalette(pal);
}

qreal FittedLabel::horizontalScale() const
{
    const qreal textWidth = fontMetrics().horizontalAdvance(m_text);
    // A caption 150 pixels wide in a 100-pixel label gives 100 / 150, about 0.667. A caption that
    // fits, the empty one included, gives 1, so the division is never by zero.
    return textWidth > width() ? width() / textWidth : 1.0;
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal scale = horizontalScale();
    // Lay the text out in a rectangle widened by 1/scale, then squeeze it back.
    painter.scale(scale, 1.0);
    // At width 100 and scale 0.667 the text is laid out across 150 units, and the scale maps those
    // back onto 100 pixels.
    const QRectF layoutRect(0, 0, width() / scale, height());
    painter.drawText(layoutRect, static_cast<int>(m_alignment) | Qt::TextSingleLine, m_text);
}
