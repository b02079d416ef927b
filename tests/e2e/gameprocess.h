#pragma once

#include <QProcess>
#include <QString>

// The real program, started as a player would start it, on the test's X display.
// Whatever happens in the test, the destructor leaves no process behind.
class GameProcess
{
public:
    GameProcess();
    ~GameProcess();
    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    // Sets a variable in the program's environment, for the next start.
    void setEnvironmentVariable(const QString &name, const QString &value);
    // Starts the program and waits for its main window to be shown; on failure `why` says what went wrong.
    bool start(QString *why);
    QString mainWindowId() const { return m_windowId; }

    bool isRunning() const;
    // Waits for the program to end by itself; true if it did so with exit status 0.
    bool waitForCleanExit(int timeoutMs, QString *why);

private:
    QProcess m_process;
    QString m_windowId;
};
