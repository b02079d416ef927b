#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace runtime {

// Message box styles: OK only, with the critical or the information icon.
inline constexpr int CriticalStyle = 16;
inline constexpr int InformationStyle = 64;

// Shows a modal message box with only an OK button and returns once it is closed.
void messageBox(QWidget *parent, const QString &text, int style, const QString &title);

// What messageBox does. Tests put their own here to read what would be shown
// without running a modal loop; an empty handler brings the real box back.
using MessageBoxHandler = std::function<void(QWidget *parent, const QString &text, int style, const QString &title)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler); // returns the one it replaces

} // namespace runtime
