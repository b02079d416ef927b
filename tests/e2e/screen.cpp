/*
 * Captures the primary screen as RGB32 images and judges them with rules that return an empty text
 * on success: waitUntil polls until a rule holds, and afterSettling judges once after a pause. A
 * failing shot is saved into the working folder and its path added to the complaint.
 */
#include "screen.h"

#include "colours.h"
#include "timeouts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace Screen {

QImage grab()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

std::optional<QPoint> findClientOrigin(const QImage &shot)
{
    constexpr int clientWidth = 751;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            // The run restarts at any pixel not of the field colour, alpha ignored; the first row
            // where 751 stand in a row gives the origin, so a run reaching x 900 starts at 900 -
            // 751 + 1 = 150.
            run = (line[x] & 0xffffff) == (Colours::Field & 0xffffff) ? run + 1 : 0;
            if (run == clientWidth)
                return QPoint(x - clientWidth + 1, y);
        }
    }
    return std::nullopt;
}

QString save(const QImage &shot, const QString &step)
{
    const QString name = QStringLiteral("%1-%2.png").arg(QString::fromLatin1(QTest::currentTestFunction()), step);
    shot.save(name);
    // Saved by its bare name into the current folder; the full path lets the failure text point to
    // it.
    return QDir::current().absoluteFilePath(name);
}

// With TAVRELIN_E2E_KEEP_SHOTS set, the shot of every step is kept, so a person can look
// at what the rules accepted.
static void keepForReview(const QImage &shot, const QString &step)
{
    if (qEnvironmentVariableIsSet("TAVRELIN_E2E_KEEP_SHOTS"))
        save(shot, QStringLiteral("ok-") + step);
}

QString waitUntil(const std::function<QString(const QImage &)> &rule, int timeoutMs, const QString &step)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Each shot is judged before the deadline is checked, so even a spent time judges one shot;
    // failing rules are retried every 40 ms.
    for (;;) {
        const QImage shot = grab();
        const QString complaint = rule(shot);
        if (complaint.isEmpty()) {
            keepForReview(shot, step);
            return {};
        }
        if (deadline.hasExpired())
            return QStringLiteral("%1: %2 (screenshot: %3)").arg(step, complaint, save(shot, step));
        QTest::qWait(40);
    }
}

QString afterSettling(const std::function<QString(const QImage &)> &rule, const QString &step)
{
    QTest::qWait(Timeouts::Settle);
    const QImage shot = grab();
    const QString complaint = rule(shot);
    if (complaint.isEmpty()) {
        keepForReview(shot, step);
        return {};
    }
    return QStringLiteral("%1: %2 (screenshot: %3)").arg(step, complaint, save(shot, step));
}

} // namespace Screen
