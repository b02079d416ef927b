#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// This test program run again with other arguments, for a check that must end the program:
// its end is watched from outside, and the test run goes on.
struct ChildRun
{
    bool endedByError = false; // killed by a signal (qFatal aborts) or a non-zero exit code
    QString output;            // standard output
    QString errors;            // standard error

    static ChildRun of(const QStringList &arguments)
    {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), arguments);
        ChildRun run;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            run.errors = QStringLiteral("the child did not end");
            return run;
        }
        run.endedByError = process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0;
        run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
};
