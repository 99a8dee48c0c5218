#pragma once

#include "EngineView.h"
#include "RemoteRequests.h"
#include "TrayRequests.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistRows.h"
#include "video/VideoProcedures.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace ovantis {

// The playback engine of the main window: ListClick starts an item, each tick of the playback timer
// follows the video window, keeps the display current, moves through the parts of a
// split clip, goes on when a clip ends, carries out the tray's requests and opens the
// hand-over queue. It reaches the clip only through the video window's procedures.
class PlaybackEngine {
public:
    PlaybackEngine(Playlist& playlist, PlaylistRows& rows, VideoProcedures& video, EngineView& view,
                   QString settingsFile, QString programFolder);

    // How long the engine waits for a split clip to open, and for a position after a
    // seek, before it goes on without them.
    std::chrono::milliseconds waitBound{5000};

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

    void ListClick(std::int16_t& packet, std::int16_t& item);
    void Tick();
    void OnReselectTimer();

    // The position slider.
    void SetValue(std::int16_t value);
    std::int16_t GetValue() const { return sliderValue_; }
    void changeValue();
    void OnPositionSliderScroll();
    void OnPositionSliderChange() { sliderDragging_ = false; }

    // The transport buttons.
    void PressPlay();
    void PressPause();
    void PressStop();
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

    // Forgets what played (the Close button with [options] nc).
    void Reset();

private:
    bool Option(const char16_t* key) const;
    double PartStart(const Packet& packet, int item) const;
    // The start of the next part, or `atLast` for the last part.
    double NextStart(const Packet& packet, int item, double atLast) const;
    double PositionNow() const;
    void SetButtons(bool play, bool pause, bool stop);
    void ClearCurrentRow();
    // Returns true when the tick must end at once (the program was closed).
    bool NextClip();
    bool StopAtTheEnd();
    int PlayableCount() const;
    void PlayPrevious();
    // Returns true when the tick must end at once.
    bool CarryOut(TrayRequests& requests);
    void CarryOutRemoteOnly();
    void ExitSequence();
    template <typename Condition>
    void WaitWhile(Condition condition);

    Playlist& playlist_;
    PlaylistRows& rows_;
    VideoProcedures& video_;
    EngineView& view_;
    QString settingsFile_;
    QString programFolder_;

    std::int16_t sliderValue_ = 0;
    bool suppressBrakeCheck_ = false;
    bool sliderDragging_ = false;
    bool sliderSetByProgram_ = false;
    int reselectRow_ = -1;
    int failuresInARow_ = 0;         // clips that could not be opened since one last ended
    bool goOnAfterFailure_ = false;  // the next tick goes on past a clip that could not be opened
    quint64 listClickSerial_ = 0;    // tells a ListClick whether another one started while it waited
    bool playEnabled_ = true;
    bool pauseEnabled_ = false;
    bool stopEnabled_ = true;
};

} // namespace ovantis
