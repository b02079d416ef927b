#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

// A straight solid line between two points of its parent, of a given colour and width. A widget
// of its own, so that of two overlapping lines the one created later lies on top.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QLine line, const QColor &color, int width, QWidget *parent = nullptr);

    QLine line() const { return m_line; }
    QColor color() const { return m_color; }
    int lineWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;
    QColor m_color;
    int m_width;
};
