/*
 * Puts the player on the session bus as an MPRIS media player. The two adaptors, children of the
 * service, export properties and slots that forward to it. Calls only set flags in the engine's
 * Remote requests, which the playback timer carries out. After each tick, Follow compares a fresh
 * MprisState with the stored one and sends what changed. Nothing is sent until Register has taken
 * a bus name.
 */
#include "MprisService.h"

#include "engine/PlaybackEngine.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "options/TypeAssociations.h"
#include "platform/NativeFileName.h"
#include "playlist/OpeningFiles.h"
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

QString MprisRootAdaptor::DesktopEntry() const
{
    // sizeof counts the closing NUL, hence the − 1, so exactly the 8 characters of ".desktop" are
    // cut.
    return QString::fromLatin1(TypeAssociations::kPlayerEntry).chopped(int(sizeof(".desktop") - 1));
}

QStringList MprisRootAdaptor::SupportedMimeTypes() const { return service_->SupportedMimeTypes(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service)
{
    // The service's Seeked is re-emitted by this adaptor, whose signals are the ones the bus
    // carries.
    connect(service, &MprisService::Seeked, this, &MprisPlayerAdaptor::Seeked);
}

MprisService::MprisService(PlaybackEngine& engine, VideoProcedures& video, std::function<int()> volumeSlider,
                           QString settingsFile)
    : engine_(engine)
    , video_(video)
    , volumeSlider_(std::move(volumeSlider))
    , settingsFile_(std::move(settingsFile))
{
    // Both adaptors are parented to the service, which deletes them; registerObject(this) exports
    // their interfaces.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // The state is read now so that the first Follow announces only what changed since
    // construction.
    state_ = ReadMprisState(engine_, video_, volumeSlider_());
    engine_.PositionJumped = [this](double position) {
        // The position is reported relative to the clip: a jump to 125.5 s in an item starting at
        // 120 s reports 5.5 s, in microseconds.
        emit Seeked(Microseconds(std::max(0.0, position - engine_.ItemStart())));
    };
}

MprisService::~MprisService()
{
    // The hook is cleared first because it captures this.
    engine_.PositionJumped = nullptr;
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
        // With pid 4242, the second name is kBusName followed by ".instance4242".
        if (bus.registerService(name)) {
            busName_ = name;
            return true;
        }
    }
    // Neither name was free, so the object is taken off the bus again and Register leaves nothing
    // behind.
    bus.unregisterObject(kObjectPath);
    return false;
}

void MprisService::Follow()
{
    MprisState now = ReadMprisState(engine_, video_, volumeSlider_());
    // While the next clip opens its length is not known yet: the track that follows
    // another is announced once, complete, when it has opened (or failed to, or after a
    // few seconds).
    constexpr int kMostHeldTicks = 10;
    const bool opening = now.playbackStatus == u"Playing" && engine_.WaitsForOpen()
                      && !now.metadata.contains(QStringLiteral("mpris:length"));
    // Metadata is held for at most 10 ticks. Meanwhile state_ keeps the old metadata, so the
    // complete metadata differs from it and is announced once the length arrives.
    if (opening && heldMetadataTicks_ < kMostHeldTicks && !state_.metadata.isEmpty()) {
        now.metadata = state_.metadata;
        ++heldMetadataTicks_;
    } else {
        heldMetadataTicks_ = 0;
    }
    const QVariantMap changed = ChangedProperties(state_, now);
    state_ = now;
    if (!changed.isEmpty())
        Announce(changed);
}

QStringList MprisService::SupportedMimeTypes() const
{
    return TypeAssociations::PlayerMimeTypes(HandledMediaExtensions(settingsFile_));
}

void MprisService::Announce(const QVariantMap& changed)
{
    if (busName_.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface name, the changed values and an empty list of
    // invalidated names.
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
    // Decided on the state now, with the requests not yet carried out (taken in the order
    // pause, play, stop), so two calls within one tick cancel out.
    RemoteRequests& requests = engine_.Remote;
    bool playing = PlaybackStatus(engine_) == QLatin1String("Playing");
    if (requests.PauseRequested)
        playing = false;
    if (requests.PlayRequested)
        playing = true;
    if (requests.StopRequested)
        playing = false;
    // For example, while playing, a first call asks for pause. A second call in the same tick sees
    // that pause, so it asks for play and drops the pause.
    requests.PlayRequested = !playing;
    requests.PauseRequested = playing;
    // Stop is dropped only when asking for play, so a play-pause after a stop starts playing.
    if (!playing)
        requests.StopRequested = false;
}

void MprisService::Seek(qlonglong offset)
{
    const double seconds = double(offset) / 1e6;
    // Offsets add up until the tick: two Seek(5000000) calls make 10 seconds.
    engine_.Remote.SeekRequested = engine_.Remote.SeekRequested.value_or(0) + seconds;
}

void MprisService::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    // A position for a track that no longer plays is ignored, as remote controls expect.
    if (trackId.path() != CurrentTrackId(engine_) || position < 0)
        return;
    // A position beyond the track's end is ignored (a relative Seek past it goes on instead).
    const double length = engine_.ItemLength();
    // An unknown length of 0 or less skips this check.
    if (length > 0 && position > Microseconds(length))
        return;
    // A pending relative seek is dropped so that it does not shift the absolute position. A
    // position of 30000000 becomes 30 s.
    engine_.Remote.SeekRequested.reset();
    engine_.Remote.PositionRequested = double(position) / 1e6;
}

void MprisService::OpenUri(const QString& uri)
{
    const QUrl url(uri);
    // Other schemes are ignored. A local file goes through the hand-over queue like a command
    // line.
    if (url.isLocalFile())
        QueueCommandLine(settingsFile_, LocalFileOfUrl(url)); // the name's bytes, as the player announces them
}

qlonglong MprisService::Position() const
{
    // A pending request is reported first, so a read right after SetPosition sees the target.
    if (engine_.Remote.PositionRequested)
        return Microseconds(*engine_.Remote.PositionRequested);
    if (video_.GetPlayState() == kNotLoaded)
        return 0;
    return Microseconds(std::max(0.0, LenientNumber(video_.GetPosition()) - engine_.ItemStart()));
}

double MprisService::Volume() const
{
    // The value is divided by 100, so 75 reads as 0.75.
    return (engine_.Remote.VolumeRequested ? *engine_.Remote.VolumeRequested : volumeSlider_()) / 100.0;
}

void MprisService::SetVolume(double volume)
{
    // NaN and infinities are ignored. Other values are clamped, then rounded to whole percent:
    // 0.456 becomes 46 and 1.7 becomes 100.
    if (std::isfinite(volume))
        engine_.Remote.VolumeRequested = int(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
}

} // namespace ovantis
