#pragma once

// What the main window's tests share: a random source that deals a chosen order,
// a clock the test sets, a record of the message boxes, and the window's controls by name.

#include "datetime.h"
#include "fittedlabel.h"
#include "form1.h"
#include "messagebox.h"
#include "picturebox.h"
#include "randomsource.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// Deals exactly the icon order it is given (each draw lands in the middle of its
// fifteenth of [0, 1)), then starts the same order again.
class ScriptedRandom final : public runtime::RandomSource
{
public:
    explicit ScriptedRandom(std::vector<int> order) : m_order(std::move(order)) {}
    void setOrder(std::vector<int> order) { m_order = std::move(order); m_next = 0; }
    float next() override
    {
        const int icon = m_order[m_next++ % m_order.size()];
        return (static_cast<float>(icon) + 0.5f) / 15.0f;
    }

private:
    std::vector<int> m_order;
    std::size_t m_next = 0;
};

class SettableClock final : public runtime::Clock
{
public:
    runtime::DateTime now() const override
    {
        if (onRead)
            onRead();
        return m_now;
    }
    std::function<void()> onRead; // runs whenever the window reads the clock
    void set(qint64 msecs) { m_now.msecs = msecs; }
    void advance(qint64 msecs) { m_now.msecs += msecs; }

private:
    runtime::DateTime m_now{45000LL * 24 * 3600 * 1000 + 10LL * 3600 * 1000}; // a day in 2023, 10:00
};

struct ShownMessage
{
    QString text;
    int style;
    QString title;
};

// Catches every message box for the life of the object; `whileOpen` runs as the box would stand open.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        runtime::setMessageBoxHandler([this](QWidget *, const QString &text, int style, const QString &title) {
            shown.push_back({text, style, title});
            if (whileOpen)
                whileOpen();
        });
    }
    ~MessageRecorder() { runtime::setMessageBoxHandler({}); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    std::vector<ShownMessage> shown;
    std::function<void()> whileOpen;
};

inline const std::vector<int> &sampleOrder()
{
    static const std::vector<int> order{7, 3, 12, 0, 14, 5, 9, 1, 11, 6, 2, 13, 8, 4, 10};
    return order;
}

// A shown, active main window with a scripted deal and a settable clock.
struct FormFixture
{
    explicit FormFixture(std::vector<int> order = sampleOrder())
        : random(std::move(order))
        , form(std::make_unique<Form1>(&clock, &random))
    {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    Form1 &window() { return *form; }
    PictureBox *box(int position) const
    {
        return form->findChild<PictureBox *>(QStringLiteral("Picture1(%1)").arg(position));
    }
    PictureBox *pic(int icon) const { return form->findChild<PictureBox *>(QStringLiteral("Pic(%1)").arg(icon)); }
    QPushButton *button(const char *name) const { return form->findChild<QPushButton *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }
    FittedLabel *clockLabel() const { return form->findChild<FittedLabel *>(QStringLiteral("lblTimer")); }
    QWidget *clientArea() const { return form->centralWidget(); }

    // The icon whose picture a box shows, by the picture object it holds; -1 for none.
    int iconShownIn(int position) const
    {
        const QPixmap &picture = box(position)->picture();
        if (picture.isNull())
            return -1;
        for (int k = 0; k < IconCount; ++k) {
            if (pic(k)->picture().cacheKey() == picture.cacheKey())
                return k;
        }
        return -2;
    }

    // The centre of a box in the main window's own coordinates.
    QPoint centreInWindow(int position) const
    {
        return box(position)->mapTo(form.get(), box(position)->rect().center());
    }

    // A real drag: press on the source box, move and release over the window at the target.
    void drag(int from, QPoint windowPoint)
    {
        QTest::mousePress(box(from), Qt::LeftButton, Qt::NoModifier, QPoint(20, 25));
        QTest::mouseMove(form.get(), windowPoint);
        QTest::mouseRelease(form.get(), Qt::LeftButton, Qt::NoModifier, windowPoint);
    }
    void drag(int from, int to) { drag(from, centreInWindow(to)); }
    // The picture a box shows, dragged onto the slot where it belongs.
    void dragToItsSlot(int from) { drag(from, FirstSlot + iconShownIn(from)); }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key, modifiers);
    }

    SettableClock clock;
    ScriptedRandom random;
    std::unique_ptr<Form1> form;
};
