#pragma once

class QWidget;

// Whether a whole window takes input. QWidget::setEnabled does not fit it: that greys the
// menu bar, every button and every edge, while a disabled window must look exactly as it did.
// Here the window keeps its looks and its timers. What holds its pointer, shortcuts and close
// request off is the window it waits for, shown modal to it; and a disabled window tells the
// window system that it takes no keyboard, so that a click on it leaves the keys where they
// are (Qt then hands any activation on to the modal window). The flag itself is kept for
// the window's own handlers, which refuse what reaches them by other ways while it is false.
namespace WindowEnabled {

void set(QWidget *window, bool enabled);
bool isEnabled(const QWidget *window);

} // namespace WindowEnabled
