#include "lineshape.h"

#include <QPainter>

LineShape::LineShape(QLine line, const QColor &color, int width, QWidget *parent)
    : QWidget(parent)
    , m_line(line)
    , m_color(color)
    , m_width(width)
{
    // The widget covers the line's pixels: both end points, and the width centred on the line.
    const int before = (width - 1) / 2;
    const QRect ends = QRect(line.p1(), line.p2()).normalized();
    setGeometry(ends.adjusted(-before, -before, width - 1 - before, width - 1 - before));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::FlatCap));
    // Through the pixel centres, each end taken half a pixel further out,
    // so that flat caps cover both end pixels and nothing beyond them.
    QLineF line = QLineF(m_line.translated(-pos())).translated(0.5, 0.5);
    const QLineF unit = line.unitVector();
    const QPointF halfStep = (unit.p2() - unit.p1()) / 2;
    line.setPoints(line.p1() - halfStep, line.p2() + halfStep);
    painter.drawLine(line);
}
