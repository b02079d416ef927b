#pragma once

#include "messageicon.h"

class QString;
class QWidget;

namespace runtime {

// Tells the player something in a modal message box with only an OK button, and returns
// once the player has closed it. The window uses the system's (SystemMessageDialog)
// unless it is given another; tests give one that records what would be shown.
class MessageDialog
{
public:
    virtual ~MessageDialog() = default;
    virtual void show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title) = 0;
};

} // namespace runtime
