/*
 * Sends each messageBox call to the handler kept in a function-local static, or to a modal
 * QMessageBox with one OK button when that handler is empty.
 */
#include "messagebox.h"

#include <QMessageBox>
#include <utility>

namespace runtime {

namespace {

void showRealMessageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    // Any style other than CriticalStyle, an unknown value included, gets the information icon.
    const QMessageBox::Icon icon = style == CriticalStyle ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxHandler &currentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

void messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    if (const MessageBoxHandler &handler = currentHandler())
        handler(parent, text, style, title);
    else
        showRealMessageBox(parent, text, style, title);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // The new handler takes effect at once, and the old one is returned so that a caller can put
    // it back.
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace runtime
