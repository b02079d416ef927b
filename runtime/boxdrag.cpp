#include "boxdrag.h"

#include "picturebox.h"
#include "showsontop.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// The drag feedback: the outline of the dragged box, nothing inside it.
class DragOutline final : public QWidget
{
public:
    explicit DragOutline(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("DragOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// The keyboard entering the menu bar (Alt), from where its menus open: they need the mouse.
bool entersTheMenuBar(const QEvent *event)
{
    return event->type() == QEvent::FocusIn
        && static_cast<const QFocusEvent *>(event)->reason() == Qt::MenuBarFocusReason;
}

} // namespace

BoxDrag::BoxDrag(QWidget *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
    , m_outline(new DragOutline(area))
{
}

BoxDrag::~BoxDrag()
{
    // Leaves no application-wide filter behind when the window goes first.
    qApp->removeEventFilter(this);
}

void BoxDrag::addBox(PictureBox *box)
{
    m_boxes.push_back(box);
    box->installEventFilter(this);
}

void BoxDrag::cancel()
{
    stop();
}

bool BoxDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (isDragging() && entersTheMenuBar(event)) {
        stop();
        return QObject::eventFilter(watched, event);
    }
    // Only widgets: the window's own copy of an event must pass on, so that Qt
    // routes it to the pressed widget and ends its implicit grab on release.
    if (!isMouseEvent(event) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();

    if (!isDragging()) {
        // Only the boxes' own presses reach here while no drag runs.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            auto *box = static_cast<PictureBox *>(watched);
            if (box->isVisible() && box->isEnabled()) {
                start(box, globalPos);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // A drag runs: every mouse event of the application is the drag's.
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!(mouse->buttons() & Qt::LeftButton))
            stop(); // the release went elsewhere: the grab was lost
        else
            moveOutline(globalPos);
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            finish(globalPos);
        break;
    default:
        break;
    }
    return true;
}

void BoxDrag::start(PictureBox *box, QPoint globalPos)
{
    m_source = box;
    m_grabOffset = box->mapFromGlobal(globalPos);
    m_outline->resize(box->size());
    m_outline->raise();
    moveOutline(globalPos);
    m_outline->show();
    qApp->installEventFilter(this);
}

void BoxDrag::moveOutline(QPoint globalPos)
{
    m_outline->move(m_area->mapFromGlobal(globalPos) - m_grabOffset);
}

void BoxDrag::finish(QPoint globalPos)
{
    const QPointer<PictureBox> source = m_source;
    PictureBox *target = boxAt(globalPos);
    stop();
    // A source hidden or disabled meanwhile no longer takes part.
    if (target && source && source->isVisible() && source->isEnabled())
        emit dropped(target, source);
}

void BoxDrag::stop()
{
    if (!isDragging())
        return;
    qApp->removeEventFilter(this);
    m_source = nullptr;
    m_outline->hide();
}

PictureBox *BoxDrag::boxAt(QPoint globalPos) const
{
    // Where another window covers this one, no box of it is under the pointer.
    if (!showsOnTopAt(m_area, globalPos))
        return nullptr;
    const auto found = std::find_if(m_boxes.begin(), m_boxes.end(), [globalPos](PictureBox *box) {
        return box->isVisible() && box->rect().contains(box->mapFromGlobal(globalPos));
    });
    return found == m_boxes.end() ? nullptr : *found;
}
