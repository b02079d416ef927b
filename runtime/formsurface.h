#pragma once

#include <QPixmap>
#include <QWidget>

// The client area of a window: the window colour, with a picture drawn at its
// top-left corner at the picture's own size, neither stretched nor repeated.
class FormSurface : public QWidget
{
    Q_OBJECT
public:
    explicit FormSurface(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
