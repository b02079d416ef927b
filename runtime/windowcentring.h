#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Opens a top-level window centred on its screen's available area, frame and all; a window
// larger than the area keeps its title bar on it (see centredFrameTopLeft). The frame
// is the window manager's and becomes known only once the window is mapped: until then the
// frame of another shown window of the program stands for it (the same window manager draws
// both), or, for the first window, a title bar of the style's height. Should the real frame
// differ, the window is centred again as soon as it is known; after that the player may move
// the window wherever they like.
class WindowCentring : public QObject
{
    Q_OBJECT
public:
    // Watches the window from now on; the watcher goes with the window.
    static void centreWhenShown(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowCentring(QWidget *window);
    QMargins expectedFrame() const;
    void centre(const QMargins &frame);

    QWidget *m_window;
    QMargins m_placedWith; // the frame the window was last centred with
    bool m_settled = false;
};
