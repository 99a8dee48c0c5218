#pragma once

#include "engine/EngineView.h"
#include "engine/PlaybackEngine.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistRows.h"
#include "video/VideoProcedures.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace ovantis::test {

// A video window whose position the test sets. Its clip opens at once, or, as the real
// component does, later: the answer (opened, or cannot be opened) comes with the n-th
// poll after the open, which the engine makes on a tick or on the component's event
// (OnVideoEvent); and the state the engine reads is the one the last poll saw. An empty
// name cannot be opened, as the real window reports it.
class FakeVideo : public VideoProcedures {
public:
    enum class Opening { AtOnce, Later, Never, Fails };

    void OpenClip(const QString& path) override
    {
        opened << path;
        events << "open " + path;
        current = path;
        following.clear();
        taken.clear();
        clipsFollowed = 0;
        clipOpened = clipFailed = clipEnded = hold = false;
        actual = -1;
        answer = path.isEmpty() ? Opening::Fails : (byPath.count(path) ? byPath.at(path) : opening);
        pollsUntilAnswer = answerAfterPolls;
        if (answer == Opening::AtOnce)
            Answer();
    }
    void CloseClip() override
    {
        events << "close";
        current.clear();
        clipOpened = clipFailed = false;
        answer = Opening::Never;
        actual = known = -1;
    }
    void HoldWhenOpened() override { hold = true; }
    // As the pipeline does: the clips it has taken follow in any case, and the rest of a list
    // is queued behind them only when the list starts with them.
    void PrepareFollowingClips(const QStringList& paths) override
    {
        QStringList now = taken;
        if (paths.mid(0, taken.size()) == taken)
            now += paths.mid(taken.size());
        if (now != following)
            events << "follow " + now.join(u' ');
        following = now;
    }
    int TakeClipsFollowed() override { return std::exchange(clipsFollowed, 0); }
    void SeekTo(const QString& text) override
    {
        seeks << text, events << "seek " + text, position = text;
        if (stream >= 0)
            stream = text.toDouble();
    }
    QString GetPosition() const override { return position; }
    double StreamPosition() const override { return stream >= 0 ? stream : position.toDouble(); }
    QString GetLength() override { return length; } // the last length stays after a close
    int GetPlayState() const override { return opening == Opening::AtOnce ? actual : known; }
    QString CurrentClipFile() const override { return current; }
    void StopIfRunning() override
    {
        if (actual == 2)
            SetState(0);
    }
    void StopClip() override
    {
        if (actual == 1 || actual == 2)
            SetState(0);
    }
    void PauseIfRunning() override
    {
        if (actual == 2)
            SetState(1);
    }
    void PlayClip() override
    {
        if (actual != 2 && actual != -1)
            SetState(2);
    }
    void SetVideoPicture(const QString& path) override { picture = path; }
    void AcknowledgeBookmark(const QString& text) override { bookmark = text; }
    bool TakeClipEnded() override { return std::exchange(clipEnded, false); }
    void ForgetClipEnded() override { clipEnded = false; }
    bool TakeClipFailed() override { return std::exchange(clipFailed, false); }
    bool ClipOpened() const override { return clipOpened; }
    bool TakeVolumeChanged() override { return std::exchange(volumeChanged, false); }
    bool TakeBookmarkPending() override { return std::exchange(bookmarkPending, false); }
    std::int16_t VolumeFromVideo() const override { return volume; }
    void PollVideoWindow() override
    {
        ++polls;
        if (actual == -1 && !clipOpened && !clipFailed && (answer == Opening::Later || answer == Opening::Fails)
            && --pollsUntilAnswer <= 0) {
            if (answer == Opening::Fails) {
                events << "cannot open";
                clipFailed = true;
                answer = Opening::Never;
            } else {
                Answer();
            }
        }
        known = actual;
    }
    void SetVideoWindowVisible(bool visible) override { shown = visible; }
    bool VideoWindowShown() const override { return shown; }

    // The clip plays to its end: stopped, then closed, as the poll does.
    void End()
    {
        clipEnded = true;
        clipOpened = false;
        actual = known = -1;
    }
    // The pipeline has read the next following clip's predecessor and takes it up.
    void Take() { taken << following.value(taken.size()); }
    // The next following clip plays on in the ended one's place, as the component reports
    // it: no end, the same state, the following clip's file.
    void Follow()
    {
        if (taken.isEmpty())
            Take();
        current = taken.takeFirst();
        following.removeFirst();
        ++clipsFollowed;
        events << "followed " + current;
    }
    // Sets the state as the test's "now", for the engine and its next poll alike.
    void SetState(int state) { actual = known = state; }

    QStringList opened, seeks, events;
    QStringList following, taken;
    int clipsFollowed = 0;
    QString current, position, length = "200", picture, bookmark;
    double stream = -1; // the stream's own position; -1: as the position text says
    int actual = -1, known = -1, polls = 0, pollsUntilAnswer = 0, answerAfterPolls = 1;
    Opening opening = Opening::AtOnce, answer = Opening::AtOnce;
    std::map<QString, Opening> byPath;
    bool clipOpened = false, clipFailed = false, clipEnded = false, hold = false, volumeChanged = false,
         bookmarkPending = false, shown = false;
    std::int16_t volume = 0;

private:
    // The open completes: the window runs the clip at once, unless it was told to hold it.
    void Answer()
    {
        events << "opened";
        answer = Opening::Never; // answered once
        clipOpened = true;
        actual = hold ? 0 : 2;
    }
};

class FakeEngineView : public EngineView {
public:
    WindowState State() const override { return state; }
    void SetTimeLabel(const QString& text) override { timeLabel = text; }
    void SetLengthLabel(const QString& text) override { lengthLabel = text; }
    void SetTitleBox(const QString& text) override
    {
        titleBox = text;
        ++titleChanges;
    }
    void ShowCannotOpen(const QString& title) override
    {
        titleBox = "cannot open " + title;
        ++cannotOpenMessages;
    }
    void MovePositionSlider(int value) override
    {
        positionSlider = value;
        if (onSlider1Moved)
            onSlider1Moved();
    }
    int PositionSliderValue() const override { return positionSlider; }
    void MoveVolumeSlider(int value) override { volumeSlider = value; }
    void ShowCurrentRow(int row) override { currentRow = row; }
    void StartReselectTimer() override { ++reselectTimerStarts; }
    void ShowBookmarkIndicator() override { ++bookmarkIndicators; }
    void ShowMainWindow() override { ++shows; }
    void PressClose() override { ++closes; }
    void ExitProgram() override { ++exits; }
    void OpenHandOverQueue() override { ++queueOpens; }
    void ButtonsChanged() override {}

    WindowState state = WindowState::Normal;
    QString timeLabel, lengthLabel, titleBox;
    int positionSlider = 0, volumeSlider = -1, currentRow = -1, reselectTimerStarts = 0, bookmarkIndicators = 0, shows = 0, closes = 0,
        exits = 0, queueOpens = 0, titleChanges = 0, cannotOpenMessages = 0;
    std::function<void()> onSlider1Moved;
};

// An engine on a video window and a view of the test's, with a settings file of its own.
template <typename Video, typename View>
struct EngineOn {
    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
    Playlist playlist;
    PlaylistRows rows;
    Video video;
    View view;
    PlaybackEngine engine{playlist, rows, video, view, settings, folder.path() + "/"};
};

using EngineOnFakes = EngineOn<FakeVideo, FakeEngineView>;

} // namespace ovantis::test
