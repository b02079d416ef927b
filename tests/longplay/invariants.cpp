/*
 * Compares the main window's live state with a PlayModel's expectations and returns one readable
 * line for each disagreement. brokenInvariants runs three checks in order: boxes, controls and
 * windows. Each appends to a shared list, so an empty result means every check held. formSnapshot
 * lists the same state without comparing anything, so a failure can be shown alongside what the
 * window held.
 */
#include "invariants.h"

#include "boxtable.h"
#include "fittedlabel.h"
#include "form1.h"
#include "formprobe.h"
#include "frmabout.h"
#include "icontable.h"
#include "picturebox.h"
#include "playmodel.h"
#include "windowenabled.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <algorithm>

namespace {

QString yes(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

void checkBoxes(const FormProbe &probe, const PlayModel &model, QStringList &broken)
{
    const Board &board = probe.form().board();
    // Counts how many boxes show each icon; -1 (empty) and -2 (unknown picture) are not counted.
    std::array<int, TileCount> holders{};
    for (int p = 0; p < BoxCount; ++p) {
        const PictureBox *box = probe.box(p);
        const int icon = probe.iconShownIn(p);
        const int expected = model.shownIn(p);
        if (icon == -2)
            broken << QStringLiteral("Picture1(%1) shows a picture that is no icon picture").arg(p);
        else if (icon >= 0)
            ++holders[static_cast<std::size_t>(icon)];
        if (icon != expected)
            broken << QStringLiteral("Picture1(%1) shows icon %2, expected %3").arg(p).arg(icon).arg(expected);
        // The board's entries are checked against what is shown only after a deal.
        if (model.dealt()) {
            // The entry follows the picture: the icon number, or -1 exactly when the box is empty.
            const int entry = board.IconAt(p);
            if (entry != icon)
                broken << QStringLiteral("Picture1(%1) shows icon %2 but its entry is %3").arg(p).arg(icon).arg(entry);
        }
        // Equal values mean disagreement: a hidden box that the model says is visible gives true
        // == true.
        if (box->isHidden() == model.boxVisible(p))
            broken << QStringLiteral("Picture1(%1) is %2, expected %3")
                          .arg(p)
                          .arg(box->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                               model.boxVisible(p) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        // A hidden slot keeps its own icon: slot FirstSlot + 3 must still show icon 3.
        if (p >= FirstSlot && model.slotHidden(p) && icon != p - FirstSlot)
            broken << QStringLiteral("hidden slot Picture1(%1) lost its icon (shows %2)").arg(p).arg(icon);
        if (box->geometry() != BoxTable::rect(p))
            broken << QStringLiteral("Picture1(%1) moved or resized").arg(p);
        // A tooltip is expected only on slots while hints are on; every other box must have an
        // empty one.
        const QString tip = model.hintsOn() && p >= FirstSlot ? IconDescription(p - FirstSlot) : QString();
        if (box->toolTip() != tip)
            broken << QStringLiteral("Picture1(%1) has the tooltip \"%2\"").arg(p).arg(box->toolTip());
    }
    if (model.dealt()) {
        // After a deal each icon must sit in exactly one box, so both 0 and 2 holders are
        // reported.
        for (int k = 0; k < TileCount; ++k) {
            if (holders[static_cast<std::size_t>(k)] != 1)
                broken << QStringLiteral("icon %1 is held by %2 boxes").arg(k).arg(holders[static_cast<std::size_t>(k)]);
        }
    }
    for (int k = 0; k < TileCount; ++k) {
        const PictureBox *pic = probe.pic(k);
        // The Pic boxes must stay hidden and keep the very picture object, matched by cache key,
        // that the icon was taken from.
        if (!pic->isHidden() || pic->picture().cacheKey() != probe.iconPictureKey(k))
            broken << QStringLiteral("Pic(%1) was shown or lost its picture").arg(k);
    }
}

void checkControls(const FormProbe &probe, const PlayModel &model, qint64 nowMsecs, QStringList &broken)
{
    const Form1 &form = probe.form();
    QPushButton *command1 = probe.button("Command1");
    QPushButton *command2 = probe.button("Command2");
    // Command1 is the default while checking is enabled; otherwise Command2 is.
    QPushButton *defaultButton = model.checkEnabled() ? command1 : command2;
    // Their own state: while the About window is open the whole main window is disabled.
    if (command1->isEnabledTo(&form) != model.checkEnabled())
        broken << QStringLiteral("Command1 enabled: %1").arg(yes(command1->isEnabledTo(&form)));
    // The form's default button and the button's own isDefault flag must both agree.
    if (form.defaultButton() != defaultButton || !defaultButton->isDefault())
        broken << QStringLiteral("the default button is %1").arg(form.defaultButton()->objectName());
    if (!command2->isEnabledTo(&form) || !probe.button("Command3")->isEnabledTo(&form))
        broken << QStringLiteral("Command2 or Command3 disabled");

    const int attempts = form.board().Attempts();
    // A negative count is reported even before a deal; the match against the model's count applies
    // only after one.
    if (attempts < 0 || (model.dealt() && attempts != model.failedChecks()))
        broken << QStringLiteral("%1 failed checks counted, expected %2").arg(attempts).arg(model.failedChecks());

    // mnuN1 carries the hints check mark and mnuN2 the time check mark.
    if (probe.action("mnuN1")->isChecked() != model.hintsOn())
        broken << QStringLiteral("the hints check mark is wrong");
    if (probe.action("mnuN2")->isChecked() != model.timeOn())
        broken << QStringLiteral("the time check mark is wrong");

    const FittedLabel *label = probe.clockLabel();
    if (label->isHidden() == model.clockShown())
        broken << QStringLiteral("the clock label is %1").arg(label->isHidden() ? "hidden" : "shown");
    // Any caption the model allows at nowMsecs passes. The message names only the first of them.
    const std::vector<QString> captions = model.allowedCaptions(nowMsecs);
    if (std::find(captions.begin(), captions.end(), label->text()) == captions.end())
        broken << QStringLiteral("the clock shows %1, expected %2").arg(label->text(), captions.front());

    // Between steps no drag outline or popup menu may remain.
    if (!probe.dragOutline()->isHidden())
        broken << QStringLiteral("a drag outline is left on the window");
    if (QApplication::activePopupWidget())
        broken << QStringLiteral("a menu was left open");
}

void checkWindows(const FormProbe &probe, const PlayModel &model, QStringList &broken)
{
    const Form1 &form = probe.form();
    if (!form.isVisible())
        broken << QStringLiteral("the main window is gone");
    // Uses WindowEnabled rather than QWidget's own flag: the main window must be disabled exactly
    // while the model says About is open.
    if (WindowEnabled::isEnabled(&form) == model.aboutOpen())
        broken << QStringLiteral("the main window is %1").arg(WindowEnabled::isEnabled(&form) ? "enabled" : "disabled");
    const frmAbout *about = FormProbe::aboutWindow();
    // The About window must exist exactly while the model says it is open, and then be shown,
    // enabled and a separate top-level window.
    if ((about != nullptr) != model.aboutOpen())
        broken << QStringLiteral("the About window %1").arg(about ? "exists" : "does not exist");
    if (about && (!about->isVisible() || !about->isEnabled() || form.isAncestorOf(about)))
        broken << QStringLiteral("the About window is hidden, disabled or inside the main window");
}

} // namespace

// nowMsecs is used only by the clock check; the order of the checks fixes the order of the lines.
QStringList brokenInvariants(const FormProbe &probe, const PlayModel &model, qint64 nowMsecs)
{
    QStringList broken;
    checkBoxes(probe, model, broken);
    checkControls(probe, model, nowMsecs, broken);
    checkWindows(probe, model, broken);
    return broken;
}

// Reads the window alone, without the model. One line per box comes first, then the failure count,
// buttons, menu actions, clock label and window visibility.
QStringList formSnapshot(const FormProbe &probe)
{
    const Form1 &form = probe.form();
    QStringList lines;
    for (int p = 0; p < BoxCount; ++p) {
        const PictureBox *box = probe.box(p);
        lines << QStringLiteral("Picture1(%1): picture %2, entry %3, shown %4, tooltip %5")
                     .arg(p)
                     .arg(box->picture().cacheKey())
                     .arg(form.board().IconAt(p))
                     .arg(yes(!box->isHidden()), box->toolTip());
    }
    lines << QStringLiteral("failed checks %1").arg(form.board().Attempts());
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        const QPushButton *button = probe.button(name);
        lines << QStringLiteral("%1: enabled %2, default %3")
                     .arg(QLatin1String(name), yes(button->isEnabledTo(&form)), yes(button->isDefault()));
    }
    for (const char *name : {"mnuNew", "mnuN1", "mnuN2", "mnuAbout", "mnuExit"})
        lines << QStringLiteral("%1: checked %2").arg(QLatin1String(name), yes(probe.action(name)->isChecked()));
    lines << QStringLiteral("clock label shown %1").arg(yes(!probe.clockLabel()->isHidden()));
    lines << QStringLiteral("main window visible %1").arg(yes(form.isVisible()));
    return lines;
}
