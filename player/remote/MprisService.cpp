#include "MprisService.h"

#include "engine/PlaybackEngine.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "queue/HandOverQueue.h"
#include "video/VideoProcedures.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace ovantis {
namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.ovantis");

} // namespace

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service)
{
}

QStringList MprisRootAdaptor::SupportedMimeTypes() const
{
    return {QStringLiteral("audio/x-wav"), QStringLiteral("audio/midi"), QStringLiteral("audio/mpeg"),
            QStringLiteral("video/x-msvideo"), QStringLiteral("video/ogg"), QStringLiteral("audio/ogg")};
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service)
{
    connect(service, &MprisService::Seeked, this, &MprisPlayerAdaptor::Seeked);
}

MprisService::MprisService(PlaybackEngine& engine, VideoProcedures& video, std::function<int()> volumeSlider,
                           QString settingsFile)
    : engine_(engine)
    , video_(video)
    , volumeSlider_(std::move(volumeSlider))
    , settingsFile_(std::move(settingsFile))
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    state_ = ReadMprisState(engine_, video_, volumeSlider_());
    jumpsSeen_ = engine_.RemoteJumps;
}

MprisService::~MprisService()
{
    if (!busName_.isEmpty()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(kObjectPath);
        bus.unregisterService(busName_);
    }
}

bool MprisService::Register()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerObject(kObjectPath, this))
        return false;
    // A second player (another program folder) takes a name of its own.
    for (const QString& name :
         {kBusName, kBusName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
        if (bus.registerService(name)) {
            busName_ = name;
            return true;
        }
    }
    bus.unregisterObject(kObjectPath);
    return false;
}

void MprisService::Follow()
{
    const MprisState now = ReadMprisState(engine_, video_, volumeSlider_());
    const QVariantMap changed = ChangedProperties(state_, now);
    state_ = now;
    if (!changed.isEmpty())
        Announce(changed);
    if (engine_.RemoteJumps != jumpsSeen_) {
        jumpsSeen_ = engine_.RemoteJumps;
        emit Seeked(Position());
    }
}

void MprisService::Announce(const QVariantMap& changed)
{
    if (busName_.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void MprisService::Raise() { engine_.Remote.ShowRequested = true; }
void MprisService::Quit() { engine_.Remote.ExitRequested = true; }
void MprisService::Play() { engine_.Remote.PlayRequested = true; }
void MprisService::Pause() { engine_.Remote.PauseRequested = true; }
void MprisService::Stop() { engine_.Remote.StopRequested = true; }
void MprisService::Next() { engine_.Remote.NextRequested = true; }
void MprisService::Previous() { engine_.Remote.PreviousRequested = true; }

void MprisService::PlayPause()
{
    if (state_.playbackStatus == QLatin1String("Playing"))
        Pause();
    else
        Play();
}

void MprisService::Seek(qlonglong offset)
{
    const double seconds = double(offset) / 1e6;
    engine_.Remote.SeekRequested = engine_.Remote.SeekRequested.value_or(0) + seconds;
}

void MprisService::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    // A position for a track that no longer plays is ignored, as remote controls expect.
    if (trackId.path() != TrackId(engine_.CurrentPacket, engine_.CurrentItem) || position < 0)
        return;
    engine_.Remote.SeekRequested.reset();
    engine_.Remote.PositionRequested = double(position) / 1e6;
}

void MprisService::OpenUri(const QString& uri)
{
    const QUrl url(uri);
    if (url.isLocalFile())
        QueueCommandLine(settingsFile_, url.toLocalFile());
}

qlonglong MprisService::Position() const
{
    if (engine_.Remote.PositionRequested)
        return Microseconds(*engine_.Remote.PositionRequested);
    if (video_.GetPlayState() == kNotLoaded)
        return 0;
    return Microseconds(std::max(0.0, LenientNumber(video_.GetPosition()) - engine_.ItemStart()));
}

double MprisService::Volume() const
{
    return (engine_.Remote.VolumeRequested ? *engine_.Remote.VolumeRequested : volumeSlider_()) / 100.0;
}

void MprisService::SetVolume(double volume)
{
    if (std::isfinite(volume))
        engine_.Remote.VolumeRequested = int(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
}

} // namespace ovantis
