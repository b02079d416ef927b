/*
 * Wraps a QProcess for the binary named by TAVRELIN_BINARY: start launches it and waits, through
 * XInput, for its window titled Tavrelin, keeping that window's id, and waitForCleanExit judges
 * how it ended. Environment changes must come before start, and the destructor kills whatever
 * still runs.
 */
#include "gameprocess.h"

#include "timeouts.h"
#include "xinput.h"

#include <QProcessEnvironment>

GameProcess::GameProcess()
{
    // The program's own messages (and any sanitizer report) go to the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

GameProcess::~GameProcess()
{
    // Killed, then waited for within a bound, so the process is reaped before the QProcess goes.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(Timeouts::Exit);
    }
}

void GameProcess::setEnvironmentVariable(const QString &name, const QString &value)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    // Until one is set the environment reads empty; starting from the system's keeps the inherited
    // variables, which would all be dropped for the one added.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
}

bool GameProcess::start(QString *why)
{
    const QString binary = qEnvironmentVariable("TAVRELIN_BINARY");
    if (binary.isEmpty()) {
        *why = QStringLiteral("TAVRELIN_BINARY is not set");
        return false;
    }
    // An earlier window with the same title would be found in place of the new one.
    if (!XInput::findWindows(QStringLiteral("^Tavrelin$")).isEmpty()) {
        *why = QStringLiteral("a window titled Tavrelin is already shown on this display");
        return false;
    }
    m_process.start(binary, {});
    if (!m_process.waitForStarted(Timeouts::Start)) {
        *why = QStringLiteral("cannot start %1: %2").arg(binary, m_process.errorString());
        return false;
    }
    m_windowId = XInput::waitForWindow(QStringLiteral("^Tavrelin$"), Timeouts::Start);
    if (m_windowId.isEmpty()) {
        *why = isRunning() ? QStringLiteral("no window titled Tavrelin was shown in time")
                           : QStringLiteral("the program ended before it showed its window");
        return false;
    }
    return true;
}

bool GameProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool GameProcess::waitForCleanExit(int timeoutMs, QString *why)
{
    if (isRunning() && !m_process.waitForFinished(timeoutMs)) {
        *why = QStringLiteral("the program is still running");
        return false;
    }
    if (m_process.exitStatus() != QProcess::NormalExit) {
        *why = QStringLiteral("the program crashed");
        return false;
    }
    if (m_process.exitCode() != 0) {
        *why = QStringLiteral("the program ended with status %1").arg(m_process.exitCode());
        return false;
    }
    return true;
}
