/*
 * Starts the program: names the application and its version from App, shows the main form and runs
 * the event loop.
 */
#include "appinfo.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(App::Title));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(App::Major).arg(App::Minor).arg(App::Revision));

    Form1 form;
    form.show();
    return QApplication::exec();
}
