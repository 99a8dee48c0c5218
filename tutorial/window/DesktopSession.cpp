#include "DesktopSession.h"

#include "steps/PointPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <QScreen>

namespace ovantis::tutorial {
namespace {

inline constexpr QSize kMainWindowClient{200, 413};
constexpr qint64 kHandOverMilliseconds = 5000;

// The captions of the windows the lessons operate, in both languages.
QList<QByteArray> CaptionsOf(Place place)
{
    switch (place) {
    case Place::MainWindow:
    case Place::Picker: return {"!Ovantis!"};
    case Place::PacketEditor: return {"Create packet", QByteArray("Создать пакет")};
    case Place::OptionsWindow: return {"Options", QByteArray("Опции")};
    case Place::DiscWizard: return {"Disc Maker"};
    default: return {};
    }
}

} // namespace

DesktopSession::DesktopSession(QString programFolder)
    : programFolder_(std::move(programFolder))
{
}

QSize DesktopSession::ScreenSize()
{
    // The primary screen: with several monitors the X server's screen spans them all.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return windows_.IsAvailable() ? windows_.ScreenSize() : QSize(640, 480);
}

std::optional<QRect> DesktopSession::ClientArea(Place place)
{
    const QSize size = place == Place::MainWindow ? kMainWindowClient : ClientSizeOf(place);
    if (size.isEmpty())
        return std::nullopt;
    if (const auto found = windows_.Find(CaptionsOf(place), size))
        return found->clientArea;
    return std::nullopt;
}

bool DesktopSession::PutMainWindowInPlace()
{
    // A minimised main window counts: the player is running.
    const auto found = windows_.Find(CaptionsOf(Place::MainWindow), kMainWindowClient, false);
    if (!found)
        return false;
    windows_.MoveClientArea(found->id, kDesignedMainClientOrigin, kMainWindowClient);
    return true;
}

void DesktopSession::StartPlayer(const QStringList& arguments, bool untilHandedOver)
{
    // Window styles are hints the desktop decides on: the player shows itself as it starts.
    qint64 pid = 0;
    if (!QProcess::startDetached(programFolder_ + QStringLiteral("ovplayer"), arguments, programFolder_, &pid)
        || !untilHandedOver)
        return;
    // A second player hands its command line over and ends at once; one that is still there
    // after the bound has become the player itself.
    QElapsedTimer waited;
    waited.start();
    while (pid > 0 && ::kill(pid_t(pid), 0) == 0 && waited.elapsed() < kHandOverMilliseconds)
        QThread::msleep(20);
}

QString DesktopSession::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void DesktopSession::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace ovantis::tutorial
