#include "MprisState.h"
#include "engine/ClipOrder.h"

#include "engine/PlaybackEngine.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "platform/NativeFileName.h"
#include "profile/Profile.h"

#include <QDBusObjectPath>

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

QString TrackId(unsigned generation, int packet, int item)
{
    return QStringLiteral("/org/ovantis/Ovantis/track/%1_%2_%3").arg(generation).arg(packet).arg(item);
}

QString CurrentTrackId(const PlaybackEngine& engine)
{
    return TrackId(engine.Rows().Generation(), engine.CurrentPacket, engine.CurrentItem);
}

qlonglong Microseconds(double seconds) { return qlonglong(std::llround(seconds * 1e6)); }

QString FileUrl(const QString& path) { return QString::fromLatin1(FileUri(path)); }

QString PlaybackStatus(const PlaybackEngine& engine)
{
    if (!engine.CurrentClip())
        return QStringLiteral("Stopped"); // the Play button with nothing to play plays nothing
    // While a clip opens, or between one clip's end and the next one's start, the player
    // still means to play.
    return QString::fromLatin1(PhaseStatus(engine.Phase()));
}

MprisState ReadMprisState(PlaybackEngine& engine, VideoProcedures& video, int volumeSlider)
{
    MprisState state;
    const int playState = video.GetPlayState();
    state.playbackStatus = PlaybackStatus(engine);
    state.volume = volumeSlider / 100.0;
    const QString& settings = engine.SettingsFile();
    const GoingOn goingOn = GoingOnOf(ReadSwitches(settings));
    state.canGoNext =
        NextClipTarget(engine.ThePlaylist(), engine.Rows(), goingOn, engine.CurrentPacket, engine.CurrentItem).has_value();
    state.canGoPrevious = PreviousClipTarget(engine.Rows(), engine.CurrentPacket, engine.CurrentItem).has_value();
    // Between clips that follow each other the next one is as good as there: what the
    // user may do does not flicker off and on.
    const bool clipThere = engine.CurrentClip()
                        && (playState != kNotLoaded || engine.WaitsForOpen() || state.playbackStatus == u"Playing");
    state.canPlay = state.canPause = clipThere;
    const double length = engine.ItemLength();
    state.canSeek = clipThere && length > 0;

    const Clip* clip = engine.CurrentClip();
    const Packet* packet = engine.PacketAt(engine.CurrentPacket);
    if (!clip || !packet)
        return state;
    QVariantMap& metadata = state.metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(CurrentTrackId(engine))));
    metadata.insert(QStringLiteral("xesam:title"), ReadableFileName(clip->text));
    metadata.insert(QStringLiteral("xesam:album"), packet->title);
    const QString file = engine.ResolvedPath(*packet, packet->isBrake ? packet->brakeFile : clip->path);
    if (!file.isEmpty())
        metadata.insert(QStringLiteral("xesam:url"), FileUrl(file));
    // The length is the clip's own only once it has opened; before that the last clip's stays.
    if (length > 0 && video.ClipOpened())
        metadata.insert(QStringLiteral("mpris:length"), Microseconds(length));
    // Packets of a group without a picture name one that does not exist ("{No picture}").
    const QString picture = packet->picture.isEmpty() ? QString() : engine.ResolvedPath(*packet, packet->picture);
    if (!picture.isEmpty() && FileExists(picture))
        metadata.insert(QStringLiteral("mpris:artUrl"), FileUrl(picture));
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
