#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

// Where a control draws its caption: the pixels that differ between the control grabbed with
// its caption and grabbed without it, at the given size (larger than the control's own, it
// shows what the control would cut off). The control is left as it was.
template<typename Control>
QRect captionInk(Control *control, QSize grabSize)
{
    const QString caption = control->text();
    const QSize ownSize = control->size();
    control->resize(grabSize);
    const QImage with = control->grab().toImage();
    control->setText(QString());
    const QImage without = control->grab().toImage();
    control->setText(caption);
    control->resize(ownSize);

    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}
