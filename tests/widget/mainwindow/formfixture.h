#pragma once

// What the main window's tests share: a random source that deals a chosen order,
// a clock the test sets, a record of the message boxes, and the window's controls by name.

#include "boxtable.h"
#include "datetime.h"
#include "fittedlabel.h"
#include "form1.h"
#include "messagerecorder.h"
#include "picturebox.h"
#include "iconpictures.h"
#include "randomsource.h"
#include "scriptedrandom.h"
#include "settableclock.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

inline const std::vector<int> &sampleOrder()
{
    static const std::vector<int> order{7, 3, 12, 0, 14, 5, 9, 1, 11, 6, 2, 13, 8, 4, 10};
    return order;
}

// Where the window's message boxes go: to the test's record, or to the real, modal box.
enum class MessageBoxes { Recorded, Real };

// A shown, active main window with a scripted deal, a settable clock and, unless asked
// otherwise, its message boxes recorded in `messages`.
struct FormFixture
{
    explicit FormFixture(std::vector<int> order = sampleOrder(), MessageBoxes boxes = MessageBoxes::Recorded)
        : random(ScriptedRandom::dealing(order))
        , form(std::make_unique<Form1>(&clock, &random, boxes == MessageBoxes::Recorded ? &messages : nullptr))
        , icons(*form)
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
    int iconShownIn(int position) const { return icons.iconOf(box(position)->picture()); }

    // The centre of a box in the main window's own coordinates: where the player finds it,
    // not where the program put it.
    QPoint centreInWindow(int position) const { return clientArea()->mapTo(form.get(), BoxTable::centre(position)); }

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
    MessageRecorder messages;
    std::unique_ptr<Form1> form;
    IconPictures icons;
};
