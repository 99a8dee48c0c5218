#include "DesktopSession.h"

#include "ClipboardKeeper.h"
#include "PositionThumb.h"
#include "steps/PointPlacement.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <cmath>
#include <cstdlib>

#include <signal.h>

namespace ovantis::tutorial {
namespace {

// The captions of the windows the lessons operate, in both languages.
QList<QByteArray> CaptionsOf(Place place)
{
    switch (place) {
    case Place::MainWindow:
    case Place::Picker: return {"!Ovantis!"};
    case Place::PacketEditor: return {"Create packet", QByteArray("Создать пакет")};
    case Place::OptionsWindow: return {"Options", QByteArray("Опции")};
    case Place::DiscWizard:
    case Place::Prompt: return {"Disc Maker"};
    default: return {};
    }
}

// A text on the clipboard that counts how often it is taken: each paste of another program
// asks the owner for the data anew.
class CountedText : public QMimeData {
public:
    CountedText(const QString& text, std::shared_ptr<int> reads)
        : reads_(std::move(reads))
    {
        setText(text);
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        ++*reads_;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::shared_ptr<int> reads_;
};

// How far a window's size may lie from the design's scaled size: a fractional ratio leaves
// the toolkit a half pixel to round either way.
int SizeSlack(double ratio) { return std::floor(ratio) == ratio ? 0 : 1; }

} // namespace

DesktopSession::DesktopSession(QString programFolder)
    : programFolder_(std::move(programFolder))
{
}

QSize DesktopSession::ScreenSize()
{
    // The primary screen: with several monitors the X server's screen spans them all.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return DeviceSize(screen->size(), screen->devicePixelRatio());
    return windows_.IsAvailable() ? windows_.ScreenSize() : QSize(640, 480);
}

double DesktopSession::PixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

std::optional<QRect> DesktopSession::ClientArea(Place place)
{
    const QSize size = place == Place::MainWindow ? kMainWindowClient : ClientSizeOf(place);
    if (size.isEmpty())
        return std::nullopt;
    const double ratio = PixelRatio();
    if (const auto found = windows_.Find(CaptionsOf(place), DeviceSize(size, ratio), true, SizeSlack(ratio)))
        return found->clientArea;
    return std::nullopt;
}

bool DesktopSession::MenuIsOpen() { return windows_.MenuIsOpen(QCoreApplication::applicationPid()); }

bool DesktopSession::HasFocus(Place place)
{
    const std::optional<unsigned long> active = windows_.ActiveWindow();
    if (!active) // no window manager tells: anything but the tutorial itself
        return QGuiApplication::focusWindow() == nullptr;
    // An open menu takes the keys before any window.
    if (windows_.ProcessOf(*active) == QCoreApplication::applicationPid()
        || !CaptionsOf(place).contains(windows_.Caption(*active)) || MenuIsOpen())
        return false;
    // The disc builder's prompts share its caption: the wizard itself is not one.
    const double ratio = PixelRatio();
    const QSize size = windows_.SizeOf(*active), wizard = DeviceSize(kDiscWizardClient, ratio);
    return place != Place::Prompt || std::abs(size.width() - wizard.width()) > SizeSlack(ratio)
           || std::abs(size.height() - wizard.height()) > SizeSlack(ratio);
}

bool DesktopSession::IsOwnWindowAt(QPoint screenPoint)
{
    const std::optional<unsigned long> top = windows_.TopWindowAt(screenPoint);
    return top && windows_.ProcessOf(*top) == QCoreApplication::applicationPid();
}

std::optional<double> DesktopSession::PositionThumbCentre(QRect slider)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The toolkit grabs by pixels of the design: the least such area around the slider, and
    // then the slider's own device pixels out of the picture.
    const double ratio = screen->devicePixelRatio();
    const QPoint topLeft(int(std::floor(slider.left() / ratio)), int(std::floor(slider.top() / ratio)));
    const QPoint bottomRight(int(std::ceil((slider.right() + 1) / ratio)), int(std::ceil((slider.bottom() + 1) / ratio)));
    const QRect around(topLeft, bottomRight - QPoint(1, 1));
    const QImage grabbed = screen->grabWindow(0, around.x(), around.y(), around.width(), around.height()).toImage();
    QImage shown = grabbed.copy(QRect(slider.topLeft() - (QPointF(around.topLeft()) * ratio).toPoint(), slider.size()));
    shown.setDevicePixelRatio(ratio);
    const std::optional<double> centre = ThumbCentreIn(shown);
    if (!centre)
        return std::nullopt;
    return slider.x() + *centre * ratio;
}

bool DesktopSession::PutMainWindowInPlace()
{
    // A minimised main window counts: the player is running.
    const double ratio = PixelRatio();
    const auto found =
        windows_.Find(CaptionsOf(Place::MainWindow), DeviceSize(kMainWindowClient, ratio), false, SizeSlack(ratio));
    if (!found)
        return false;
    windows_.MoveClientArea(found->id, (QPointF(kDesignedMainClientOrigin) * ratio).toPoint(), found->clientArea.size());
    return true;
}

qint64 DesktopSession::StartPlayer(const QStringList& arguments)
{
    // Window styles are hints the desktop decides on: the player shows itself as it starts.
    qint64 process = 0;
    if (!QProcess::startDetached(programFolder_ + QStringLiteral("ovplayer"), arguments, programFolder_, &process))
        return 0;
    return process;
}

bool DesktopSession::IsRunning(qint64 processId) { return processId > 0 && ::kill(pid_t(processId), 0) == 0; }

ClipboardContents DesktopSession::Clipboard()
{
    ClipboardContents contents;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return contents;
    for (const QString& format : data->formats())
        if (format != QLatin1String("application/x-qt-image")) // the toolkit's own name for its images
            contents.emplace_back(format, data->data(format));
    return contents;
}

void DesktopSession::SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setMimeData(new CountedText(text, clipboardTextReads_));
}

std::optional<int> DesktopSession::ClipboardTextReads()
{
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return std::nullopt;
    return *clipboardTextReads_;
}

void DesktopSession::PutClipboardBack(const ClipboardContents& contents)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (contents.empty()) {
        if (clipboard->ownsClipboard())
            clipboard->clear();
        return;
    }
    // The program that owned it has let go: a keeper of our own holds it from now on, also
    // after the tutorial has ended, until another program takes the clipboard.
    if (!StartClipboardKeeper(contents))
        clipboard->setMimeData(MimeDataOf(contents));
}

} // namespace ovantis::tutorial
