// The yardstick for the game's start-up: the least a Qt Widgets program needs to show a window of
// the game's size with a menu bar. It is built with the same compiler, flags and Qt libraries.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    // Two menus and a command item, as many entries as the game's menu bar holds.
    QMenu *game = window.menuBar()->addMenu(QStringLiteral("Game"));
    game->addAction(QStringLiteral("New"))->setShortcut(QKeySequence(Qt::Key_F2));
    game->addSeparator();
    QAction *quit = game->addAction(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QObject::connect(quit, &QAction::triggered, &app, &QApplication::quit);
    QMenu *settings = window.menuBar()->addMenu(QStringLiteral("Settings"));
    settings->addAction(QStringLiteral("Hints"))->setCheckable(true);
    QAction *clock = settings->addAction(QStringLiteral("Clock"));
    clock->setCheckable(true);
    clock->setChecked(true);
    window.menuBar()->addAction(QStringLiteral("About"));

    // The client area below the menu bar, at the game's fixed size.
    auto *area = new QWidget;
    area->setFixedSize(751, 546);
    window.setCentralWidget(area);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    window.show();
    return QApplication::exec();
}
