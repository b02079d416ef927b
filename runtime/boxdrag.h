#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <vector>

class PictureBox;
class QWidget;

// Drag and drop of picture boxes inside one window, made by hand: a press of the
// primary button on a shown box starts a drag of that box at once, a plain outline
// follows the pointer, and releasing the button over a shown box reports a drop on
// it. A release anywhere else, or a drag broken off (a menu opened from the
// keyboard meanwhile, say), reports nothing.
//
// Moves and the release are read from whichever widget receives them, by their
// global position, so the drag follows the pointer wherever it is delivered.
class BoxDrag : public QObject
{
    Q_OBJECT
public:
    // The outline is drawn on `area`, the widget that holds the boxes.
    explicit BoxDrag(QWidget *area, QObject *parent = nullptr);
    ~BoxDrag() override;

    // The box takes part in drags, as a source and as a target.
    void addBox(PictureBox *box);

    bool isDragging() const { return m_source != nullptr; }
    PictureBox *source() const { return m_source; }

    // Ends a drag in progress with no drop.
    void cancel();

signals:
    void dropped(PictureBox *target, PictureBox *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(PictureBox *box, QPoint globalPos);
    void moveOutline(QPoint globalPos);
    void finish(QPoint globalPos);
    void stop();
    PictureBox *boxAt(QPoint globalPos) const;

    QWidget *m_area;
    QWidget *m_outline;
    std::vector<PictureBox *> m_boxes;
    QPointer<PictureBox> m_source;
    QPoint m_grabOffset; // the pointer's place inside the dragged box
};
