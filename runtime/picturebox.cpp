#include "picturebox.h"
PictureBox::PictureBox(QWidget *parent) : QFrame(parent) {}
