#pragma once

#include <QColor>
#include <QWidget>

// A straight horizontal line of one colour and width, drawn as a control of its own so
// that the order of creation decides which of two overlapping lines lies on top.
class LineControl : public QWidget
{
    Q_OBJECT
public:
    // From x1 up to (not including) x2 on row y; a wider line grows downwards from y.
    LineControl(QWidget *parent, int x1, int x2, int y, const QColor &colour, int width);

    QColor colour() const { return lineColour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor lineColour;
};
