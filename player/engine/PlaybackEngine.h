#pragma once

#include "ClipOrder.h"
#include "EngineView.h"
#include "PlaybackPhase.h"
#include "RemoteRequests.h"
#include "TrayRequests.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistRows.h"
#include "video/VideoProcedures.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ovantis {

// The playback engine of the main window: ListClick starts an item, each tick of the playback timer
// follows the video window, keeps the display current, moves through the parts of a
// split clip, goes on when a clip ends, carries out the tray's requests and opens the
// hand-over queue. It reaches the clip only through the video window's procedures.
//
// No handler waits: where an item must wait (for its file to open), the engine records
// the wait and returns; the component's events (OnVideoEvent) and the ticks move it on.
// A new ListClick, Stop, Close and a replaced playlist end a wait.
class PlaybackEngine {
public:
    PlaybackEngine(Playlist& playlist, PlaylistRows& rows, VideoProcedures& video, EngineView& view,
                   QString settingsFile, QString programFolder);

    // Ticks that the engine waits for a clip to open before it counts the clip as one that
    // cannot be opened.
    int waitBoundTicks = 17;

    std::int16_t CurrentPacket = 0;
    std::int16_t CurrentItem = 0;
    bool OpenedFromCommandLine = false;
    TrayRequests Tray;
    // Carried out on every tick, whatever the tray icon option says.
    RemoteRequests Remote;
    // Jumps made for remote requests, counted.
    int RemoteJumps = 0;
    // Told after every jump of the position made on request (the position slider, keys,
    // bookmarks, remote controls), with the position jumped to in seconds of the file.
    std::function<void(double)> PositionJumped;
    void ReportJump(double position) const
    {
        if (PositionJumped)
            PositionJumped(position);
    }

    // The user starts an item (a double click, or the first item of what was opened):
    // a run of clips that could not be opened starts afresh.
    void ListClick(std::int16_t& packet, std::int16_t& item);
    void Tick();
    void OnReselectTimer();
    // The video window's component reported something (opened, could not open, ended):
    // the engine moves on at once rather than at the next tick.
    void OnVideoEvent();
    // The playlist was replaced: a clip still opening for an item of the old one stays
    // stopped when it opens, and nothing more is done for that item.
    void PlaylistReplaced();
    // A clip still opening stays stopped when it opens (files added with [options] as off).
    void HoldOpeningClip();
    // Stops passing over clips that cannot be opened (the user stopped).
    void EndFailureRun();
    // Whether the engine waits for a clip to open.
    bool WaitsForOpen() const { return ovantis::WaitsForOpen(phase_); }
    // What the player does with the item that plays, as the user is told it.
    PlaybackPhase Phase() const { return phase_; }

    // The position slider.
    void SetValue(std::int16_t value);
    std::int16_t GetValue() const { return sliderValue_; }
    void changeValue();
    void OnPositionSliderScroll();
    void OnPositionSliderChange() { sliderDragging_ = false; }

    // The transport buttons. Stop also ends a run of clips that cannot be opened.
    void PressPlay();
    void PressPause();
    void PressStop();
    // The main window's keys: they act on an open clip only (a stop by key leaves a paused
    // clip paused and stops a split clip's file, not its part).
    void PauseKey();
    void RunKey();
    void StopKey();
    // The keys that move the position: by seconds within the clip, to the item's bookmark,
    // and the bookmark set where the clip stands (also asked for in the video window).
    void SeekBy(double seconds);
    void GoToBookmark();
    void SaveBookmark();
    // The caller stopped the clip (files added without starting them): the player shows it.
    void ClipStopped();
    bool PlayEnabled() const { return playEnabled_; }
    bool PauseEnabled() const { return pauseEnabled_; }
    bool StopEnabled() const { return stopEnabled_; }

    // The item that plays (CurrentItem of CurrentPacket); nullptr when there is none.
    const Clip* CurrentClip() const;

    const Packet* PacketAt(int packet) const;
    const Playlist& ThePlaylist() const { return playlist_; }
    const PlaylistRows& Rows() const { return rows_; }
    const QString& SettingsFile() const { return settingsFile_; }
    QString ResolvedPath(const Packet& packet, const QString& path) const;
    // Where the item that plays begins and how long it lasts within its file: the whole
    // clip, or one part of a split clip.
    double ItemStart() const;
    double ItemLength();

    // Forgets what played (the Close button with [options] nc) and any wait.
    void Reset();

private:
    // The items prepared to follow the one that plays with no gap (those that come next,
    // and the files of as many of them as can follow), as last handed to the video window.
    struct Following {
        int fromPacket = 0, fromItem = 0;
        std::vector<std::pair<int, int>> items;
        QStringList files;
    };

    // The item whose clip is opening, while the phase waits for it.
    struct Opening {
        std::int16_t packet = 0, item = 0;
        QString file;
        bool part = false;     // a part of a split clip: sought to its start once open
        double start = 0;      // the part's start
        bool announce = false; // its title and row are shown once it opens
        int ticks = 0;         // ticks waited
    };

    // Every change of phase goes through here.
    void Apply(PlaybackEvent event);

    double PartStart(const Packet& packet, int item) const;
    // The start of the next part, or `atLast` for the last part.
    double NextStart(const Packet& packet, int item, double atLast) const;
    double PositionNow() const;
    void SetButtons(bool play, bool pause, bool stop);
    void ClearCurrentRow();
    // The design's ListClick, as the engine itself calls it.
    void StartItem(std::int16_t packet, std::int16_t item);
    // The title box and the item's row.
    void Announce(std::int16_t packet, std::int16_t item);
    void StartPart(double start, bool run);
    // The stream crossed into a later part of the split clip: it goes on as it is.
    void EnterPartAt(double position);
    // An item of the packet that plays becomes the one that plays while the stream goes on
    // (a later part reached, or a clip that followed with no gap), sounding from the given
    // position of its file.
    void GoOnTo(const Packet& packet, int item, double soundingFrom);
    void Settle();
    void OnOpened();
    void OnCannotOpen();
    void OnClipEnded();
    void ExpectSounding(double from);
    void ReportSounding(double position);
    // The Stop button's steps, also pressed by the engine itself.
    void StopPlayback();
    void ShowStopped();
    // The bookmark where the clip stands is written, shown and acknowledged.
    void MarkBookmark();
    // Where "next clip" goes from an item, as the options are now; nothing when the player
    // does not go on by itself.
    std::optional<ClipStep> NextInOrder(int packet, int item) const;
    // The clips of the items that come next are prepared to follow the one that plays with
    // no gap, as long as they are sounds of its own plain packet.
    void PrepareFollower();
    void ForgetFollower();
    // `count` clips prepared to follow have begun, one after another.
    void OnClipsFollowed(int count);
    // Returns true when the tick must end at once (the program was closed).
    bool NextClip();
    bool StopAtTheEnd();
    int PlayableCount() const;
    void PlayPrevious();
    // Returns true when the tick must end at once.
    bool CarryOut(TrayRequests& requests);
    void CarryOutRemoteOnly();
    void ExitSequence();

    Playlist& playlist_;
    PlaylistRows& rows_;
    VideoProcedures& video_;
    EngineView& view_;
    QString settingsFile_;
    QString programFolder_;

    std::int16_t sliderValue_ = 0;
    bool suppressBrakeCheck_ = false; // a part was just sought to: its position may be stale
    bool sliderDragging_ = false;
    bool sliderSetByProgram_ = false;
    int reselectRow_ = -1;
    Opening opening_;
    Following following_;
    int failuresInARow_ = 0; // clips that could not be opened since one last opened
    bool soundingReported_ = true;
    double soundingFrom_ = 0; // where the item began to play in its file
    PlaybackPhase phase_ = PlaybackPhase::Idle;
    bool playEnabled_ = true;
    bool pauseEnabled_ = false;
    bool stopEnabled_ = true;
};

} // namespace ovantis
