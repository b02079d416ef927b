#pragma once

#include <QFrame>
#include <QPixmap>

// A picture box that shows one picture at its own size inside a sunken 2-pixel edge,
// sizes itself to it and, unlike a label, can take the keyboard focus.
class IconBox : public QFrame
{
    Q_OBJECT
public:
    explicit IconBox(QWidget *parent);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return shownPicture; }

    static constexpr int BorderWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap shownPicture;
};
