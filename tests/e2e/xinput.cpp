/*
 * Drives the X server's real pointer and keyboard by running xdotool, and answers window questions
 * by running xdotool, xwininfo and xprop and parsing their text output. Each call starts its own
 * process and waits for it to finish, so calls happen strictly one after another. Multi-step
 * gestures are packed into a single xdotool command line with short sleeps between steps. Window
 * ids travel between functions as the decimal text these tools print.
 */
#include "xinput.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace XInput {

// On timeout the process is killed and given one more second to exit; false is returned and output
// is left untouched.
bool xdotool(const QStringList &arguments, QString *output, int timeoutMs)
{
    QProcess process;
    // Separate channels keep stderr out of the text that findWindows and activeWindow parse.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    // Output is filled in even when the exit code then makes the result false.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

static QStringList point(QPoint p)
{
    return {QString::number(p.x()), QString::number(p.y())};
}

void click(QPoint screenPoint)
{
    // One xdotool run chains the move, a 50 ms pause, and the click, so the pointer arrives before
    // the button goes down.
    xdotool(QStringList{QStringLiteral("mousemove")} + point(screenPoint)
            + QStringList{QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("1")});
}

void drag(QPoint from, QPoint to, int button)
{
    QStringList arguments{QStringLiteral("mousemove")};
    arguments += point(from);
    arguments += {QStringLiteral("sleep"), QStringLiteral("0.03"), QStringLiteral("mousedown"), QString::number(button)};
    // A few steps on the way, as a hand would move, so the program sees motion.
    constexpr int steps = 4;
    for (int s = 1; s <= steps; ++s) {
        // From (0,0) to (100,40) the steps land on (25,10), (50,20), (75,30) and (100,40); the
        // last step is always exactly `to`.
        const QPoint at = from + (to - from) * s / steps;
        arguments += {QStringLiteral("sleep"), QStringLiteral("0.02"), QStringLiteral("mousemove")};
        arguments += point(at);
    }
    arguments += {QStringLiteral("sleep"), QStringLiteral("0.03"), QStringLiteral("mouseup"), QString::number(button)};
    xdotool(arguments);
}

// Leaves button 1 held down; release() lets go wherever the pointer is by then.
void press(QPoint screenPoint)
{
    xdotool(QStringList{QStringLiteral("mousemove")} + point(screenPoint)
            + QStringList{QStringLiteral("sleep"), QStringLiteral("0.03"), QStringLiteral("mousedown"), QStringLiteral("1")});
}

void moveTo(QPoint screenPoint)
{
    xdotool(QStringList{QStringLiteral("mousemove")} + point(screenPoint));
}

void release()
{
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void key(const QString &keys)
{
    xdotool({QStringLiteral("key"), keys});
}

QStringList findWindows(const QString &titlePattern)
{
    QString output;
    // A failed or timed-out search counts as no windows. Success prints one id per line.
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern}, &output))
        return {};
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString waitForWindow(const QString &titlePattern, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // do-while runs at least one search even with a timeout of 0, then polls every 50 ms; only the
    // first id found is returned.
    do {
        const QStringList found = findWindows(titlePattern);
        if (!found.isEmpty())
            return found.first();
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return {};
}

bool waitForNoWindow(const QString &titlePattern, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        // True as soon as one search finds nothing.
        if (findWindows(titlePattern).isEmpty())
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

std::optional<QRect> windowRect(const QString &windowId)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return std::nullopt;
    // Starts empty, so if the Width or Height line is missing, or reports 0, the result is
    // nullopt.
    QRect rect(0, 0, -1, -1);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (QString line : output.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        const auto colon = line.indexOf(QLatin1Char(':'));
        // Every line is parsed after its first colon. The value is used only when the label
        // matches, and non-numeric text gives 0.
        const int value = line.mid(colon + 1).trimmed().toInt();
        // moveLeft and moveTop keep the size, so the order of the lines does not matter.
        if (line.startsWith(QLatin1String("Absolute upper-left X:")))
            rect.moveLeft(value);
        else if (line.startsWith(QLatin1String("Absolute upper-left Y:")))
            rect.moveTop(value);
        else if (line.startsWith(QLatin1String("Width:")))
            rect.setWidth(value);
        else if (line.startsWith(QLatin1String("Height:")))
            rect.setHeight(value);
    }
    if (rect.isEmpty())
        return std::nullopt;
    return rect;
}

std::optional<QRect> frameRect(const QString &windowId)
{
    const auto client = windowRect(windowId);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString extents = windowProperty(windowId, QStringLiteral("_NET_FRAME_EXTENTS")).section(QLatin1Char('='), 1);
    const QStringList sides = extents.split(QLatin1Char(','));
    if (!client || sides.size() != 4)
        return std::nullopt;
    // Client (100,200) 640x480 with extents 2,2,24,2 becomes (98,176) 644x506.
    return client->adjusted(-sides.at(0).trimmed().toInt(), -sides.at(2).trimmed().toInt(), sides.at(1).trimmed().toInt(),
                            sides.at(3).trimmed().toInt());
}

QString activeWindow()
{
    QString output;
    // A failing run leaves empty text, so an empty id means no active window could be read.
    xdotool({QStringLiteral("getactivewindow")}, &output);
    return output.trimmed();
}

QString windowProperty(const QString &windowId, const QString &property)
{
    QProcess process;
    // Only the exit code is checked. The returned text still begins with the property's name as
    // xprop prints it.
    process.start(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, property});
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace XInput
