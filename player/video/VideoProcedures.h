#pragma once

#include <QString>

#include <cstdint>

namespace ovantis {

// The video window's module procedures: the only way the main window reaches the clip
// that plays.
class VideoProcedures {
public:
    virtual ~VideoProcedures() = default;
    // Opens a clip; a name that cannot be played (the empty one too) is reported later by
    // the poll (TakeClipFailed), like a file that turns out not to be media.
    virtual void OpenClip(const QString& path) = 0;
    // Closes the clip (the design's OpenClip with "").
    virtual void CloseClip() = 0;
    // The clips that play on, in order, with no gap when the open one ends (none: nothing
    // follows); forgotten when another clip opens. Each time the next of them plays, no
    // end is reported; TakeClipsFollowed tells how many have begun since it was last asked.
    virtual void PrepareFollowingClips(const QStringList& paths) = 0;
    virtual int TakeClipsFollowed() = 0;
    // The clip being opened stays stopped when it opens, rather than running at once.
    virtual void HoldWhenOpened() = 0;
    virtual void SeekTo(const QString& positionText) = 0;
    virtual QString GetPosition() const = 0;
    // The stream's own position now, in seconds (0 when nothing is open).
    virtual double StreamPosition() const = 0;
    virtual QString GetLength() = 0;
    virtual int GetPlayState() const = 0;
    virtual QString CurrentClipFile() const = 0;
    virtual void StopIfRunning() = 0;
    // Stops a clip that runs or is paused; its position goes back to the start.
    virtual void StopClip() = 0;
    virtual void PauseIfRunning() = 0;
    virtual void PlayClip() = 0;
    virtual void SetVideoPicture(const QString& path) = 0;
    virtual void AcknowledgeBookmark(const QString& text) = 0;
    virtual bool TakeClipEnded() = 0;
    // Forgets an end of the clip reported but not yet taken (a part started again on it).
    virtual void ForgetClipEnded() = 0;
    // The clip last opened could not be opened.
    virtual bool TakeClipFailed() = 0;
    // The clip last opened has finished opening (its OpenComplete came) and is still open.
    virtual bool ClipOpened() const = 0;
    virtual bool TakeVolumeChanged() = 0;
    virtual bool TakeBookmarkPending() = 0;
    virtual std::int16_t VolumeFromVideo() const = 0;
    virtual void PollVideoWindow() = 0;
    virtual void SetVideoWindowVisible(bool visible) = 0;
    virtual bool VideoWindowShown() const = 0;
};

} // namespace ovantis
