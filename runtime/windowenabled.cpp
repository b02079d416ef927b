#include "windowenabled.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace WindowEnabled {

namespace {
// Held on the window itself, so that it goes with the window.
constexpr char DisabledProperty[] = "windowDisabled";
} // namespace

void set(QWidget *window, bool enabled)
{
    window->setProperty(DisabledProperty, !enabled);
    // On the native window only: QWidget::setWindowFlags would hide and recreate it.
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
}

bool isEnabled(const QWidget *window)
{
    return !window->property(DisabledProperty).toBool();
}

} // namespace WindowEnabled
