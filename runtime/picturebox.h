#pragma once

#include <QFrame>
#include <QPixmap>

// A picture box: a 2-pixel sunken panel that shows one shared picture at its
// inner top-left corner. The picture is held by value: QPixmap shares its data,
// so handing a box's picture to another box passes the same picture object.
// A null QPixmap is the empty picture.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // With sizing to the picture on, a box that receives a picture takes the
    // picture's size plus its border; emptying it keeps the size it has.
    void setAutoSize(bool on) { m_autoSize = on; }
    bool autoSize() const { return m_autoSize; }

    // The number in the box's name (7 for "Picture1(7)"): a drop names its target by it.
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

    void setBackColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    int m_index = -1;
    bool m_autoSize = false;
};
