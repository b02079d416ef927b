/*
 * Shows a modal QMessageBox with the given title, text and icon and a single OK button, and blocks
 * until it is closed.
 */
#include "systemmessagedialog.h"

#include <QMessageBox>

namespace runtime {

void SystemMessageDialog::show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title)
{
    const QMessageBox::Icon boxIcon = icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace runtime
