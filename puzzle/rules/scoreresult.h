#pragma once

#include "messageicon.h"

#include <QString>
#include <vector>

// What one check of the board found, and the message that reports it.
struct ScoreResult
{
    std::vector<int> rightSlots; // board positions 15 + k whose entry is k, ascending
    int rightCount = 0;
    bool solved = false;
    int attempts = 0;            // failed checks after this one
    QString text;
    runtime::MessageIcon icon = runtime::MessageIcon::Critical;
};
