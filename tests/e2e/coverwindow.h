#pragma once

#include <QColor>
#include <QRasterWindow>

// Another program's window, as far as the game can tell: a small frameless window of the
// test's own, kept above the others and filled with one colour, that takes no focus.
class CoverWindow : public QRasterWindow
{
public:
    CoverWindow(const QRect &screenRect, QColor colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
