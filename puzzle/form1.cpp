/*
 * A main window whose constructor only sets its title from App::Title.
 */
#include "form1.h"
#include "appinfo.h"
Form1::Form1(QWidget *parent) : QMainWindow(parent) { setWindowTitle(QString::fromLatin1(App::Title)); }
