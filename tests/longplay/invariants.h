#pragma once

// What must hold in the main window after every action, compared with the test's model.

#include <QStringList>
#include <QtGlobal>

class FormProbe;
class PlayModel;

// Every way the window differs from what must hold; empty when all holds.
QStringList brokenInvariants(const FormProbe &probe, const PlayModel &model, qint64 nowMsecs);

// What the player can see or reach in the main window, apart from the clock caption,
// one line per item, so that two snapshots can be compared while the About window is open.
QStringList formSnapshot(const FormProbe &probe);
