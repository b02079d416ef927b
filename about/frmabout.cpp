#include "frmabout.h"
frmAbout::frmAbout(QWidget *) {}
