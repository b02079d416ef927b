#pragma once

// A message box that the test reads instead of the player: it keeps every message and
// returns at once, as a player pressing OK would.

#include "messagedialog.h"

#include <QString>
#include <functional>
#include <vector>

struct ShownMessage
{
    QWidget *parent;
    QString text;
    runtime::MessageIcon icon;
    QString title;
};

class MessageRecorder final : public runtime::MessageDialog
{
public:
    void show(QWidget *parent, const QString &text, runtime::MessageIcon icon, const QString &title) override
    {
        shown.push_back({parent, text, icon, title});
        if (whileOpen)
            whileOpen();
    }

    std::vector<ShownMessage> shown;
    std::function<void()> whileOpen; // runs where the real box would stand open, the message in shown.back()
};
