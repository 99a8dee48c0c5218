#include "MprisState.h"

#include "engine/PlaybackEngine.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"

#include <QDBusObjectPath>
#include <QUrl>

#include <cmath>

namespace ovantis {

QVariantMap MprisState::Properties() const
{
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus},
        {QStringLiteral("Metadata"), metadata},
        {QStringLiteral("Volume"), volume},
        {QStringLiteral("CanGoNext"), canGoNext},
        {QStringLiteral("CanGoPrevious"), canGoPrevious},
        {QStringLiteral("CanPlay"), canPlay},
        {QStringLiteral("CanPause"), canPause},
        {QStringLiteral("CanSeek"), canSeek},
    };
}

QString TrackId(int packet, int item)
{
    return QStringLiteral("/org/ovantis/Ovantis/track/%1_%2").arg(packet).arg(item);
}

qlonglong Microseconds(double seconds) { return qlonglong(std::llround(seconds * 1e6)); }

MprisState ReadMprisState(PlaybackEngine& engine, VideoProcedures& video, int volumeSlider)
{
    MprisState state;
    const int playState = video.GetPlayState();
    state.playbackStatus = playState == kRunning ? QStringLiteral("Playing")
                         : playState == kPaused  ? QStringLiteral("Paused")
                                                 : QStringLiteral("Stopped");
    state.volume = volumeSlider / 100.0;
    bool anyItem = false;
    for (int packet = 1; engine.PacketAt(packet) && !anyItem; ++packet)
        anyItem = !engine.PacketAt(packet)->clips.empty();
    state.canGoNext = state.canGoPrevious = anyItem;
    state.canPlay = state.canPause = playState != kNotLoaded;
    const double length = engine.ItemLength();
    state.canSeek = playState != kNotLoaded && length > 0;

    const Clip* clip = engine.CurrentClip();
    const Packet* packet = engine.PacketAt(engine.CurrentPacket);
    if (!clip || !packet)
        return state;
    QVariantMap& metadata = state.metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(TrackId(engine.CurrentPacket, engine.CurrentItem))));
    metadata.insert(QStringLiteral("xesam:title"), clip->text);
    metadata.insert(QStringLiteral("xesam:album"), packet->title);
    const QString file = engine.ResolvedPath(*packet, packet->isBrake ? packet->brakeFile : clip->path);
    if (!file.isEmpty())
        metadata.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(file).toString());
    if (length > 0)
        metadata.insert(QStringLiteral("mpris:length"), Microseconds(length));
    if (!packet->picture.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"),
                        QUrl::fromLocalFile(engine.ResolvedPath(*packet, packet->picture)).toString());
    return state;
}

QVariantMap ChangedProperties(const MprisState& before, const MprisState& after)
{
    const QVariantMap old = before.Properties();
    QVariantMap changed = after.Properties();
    for (auto it = changed.begin(); it != changed.end();)
        it = old.value(it.key()) == it.value() ? changed.erase(it) : std::next(it);
    return changed;
}

} // namespace ovantis
