#pragma once

#include "messagedialog.h"

namespace runtime {

// The message box of the platform's style: QMessageBox, modal, titled as given, with its
// critical or information icon and a single OK button.
class SystemMessageDialog final : public MessageDialog
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title) override;
};

} // namespace runtime
