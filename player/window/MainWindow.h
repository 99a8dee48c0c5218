#pragma once

#include "engine/EngineView.h"
#include "engine/PlaybackEngine.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistRows.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;

namespace ovantis {

class AboutWindow;
class BookmarkIndicator;
class MediaComponent;
class PictureButton;
class PlaylistModel;
struct SettingKey;
class VideoWindow;
namespace slider {
class TrackSlider;
}

// The player's main window (caption "!Ovantis!"): the list, the picture buttons, the
// time labels, the position, volume and balance sliders, the menus and the keys. The
// playback engine does the work; this window shows it and passes the user's actions on.
class MainWindow : public QWidget, public EngineView {
    Q_OBJECT
public:
    MainWindow(MediaComponent& media, VideoWindow& video, QString settingsFile, QString programFolder, int uiLanguage);
    ~MainWindow() override;

    PlaybackEngine& Engine() { return *engine_; }
    Playlist& ThePlaylist() { return playlist_; }
    PlaylistRows& Rows() { return rows_; }
    QListView* PlaylistView() const { return playlistView_; }
    QLineEdit* FindBox() const { return findBox_; }
    slider::TrackSlider* PositionSlider() const { return positionSlider_; }
    slider::TrackSlider* VolumeSlider() const { return volumeSlider_; }
    int VolumeSliderValue() const;
    slider::TrackSlider* BalanceSlider() const { return balanceSlider_; }
    QMenu* AddInsMenu() const { return addIns_; }
    QMenu* CreateMenu() const { return create_; }
    QMenu* ToolsMenu() const { return tools_; }
    QMenu* HelpMenu() const { return help_; }
    QString TimeLabelText() const;
    QString LengthLabelText() const;
    QString TitleBoxText() const;

    // Rebuilds the list from the playlist (all rows selected).
    void ShowPlaylist();
    // "Open file...": a packet or a group replaces the playlist. "Open clip...": the
    // chosen media files do. With [options] as the first item starts.
    void OpenDocument(const QString& path);
    void OpenClips(const QStringList& paths);
    // After an editor closed: loads temp.ovl or temp.ovg when the editor left it, then
    // deletes it.
    void OpenEditorResult(const QString& temporaryFile);
    // The video window's own window, kept directly behind the main window when this one
    // comes to the front.
    void SetVideoWindowWidget(QWidget* window) { videoWindowWidget_ = window; }
    // Files dropped onto the list, in order.
    void DropFiles(const QStringList& paths);
    // A key of the main window, as its character code.
    void MainWindowKey(int keyCode);
    // The Close button.
    void CloseButton();
    // The volume slider's value as the component's volume, saved in [save] volume.
    void ApplyVolume(int sliderValue);
    void SaveLater(SettingKey key, const QString& value);
    // The program the "Add-ins" entry `index` (from 0) starts.
    QString AddInProgram(int index) const;

    // EngineView
    WindowState State() const override;
    void SetTimeLabel(const QString& text) override;
    void SetLengthLabel(const QString& text) override;
    void SetTitleBox(const QString& text) override;
    void ShowCannotOpen(const QString& title) override;
    void MovePositionSlider(int value) override;
    int PositionSliderValue() const override;
    void MoveVolumeSlider(int value) override;
    void ShowCurrentRow(int row) override;
    void StartReselectTimer() override { reselectTimer_.start(); }
    void ShowBookmarkIndicator() override;
    void ShowMainWindow() override;
    void PressClose() override { CloseButton(); }
    void ExitProgram() override;
    void OpenHandOverQueue() override;
    void ButtonsChanged() override;

signals:
    // The window was activated for the first time (the splash window goes then).
    void FirstActivated();
    // A tick of the playback timer has been carried out.
    void Ticked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void SetTexts();
    void LoadSettings();
    void FinishOpening(bool groupLoaded, bool fromQueue);
    void StartFromTheTop();
    void PlayFirstItem();
    void FindNext();
    void ListDoubleClicked();
    void BringToFront();
    void StartProgram(const QString& program, const QStringList& arguments = {});
    void ToggleTopMost();
    void KeepPlaylistForLesson(QStringList& entries);

    MediaComponent& media_;
    VideoWindow& video_;
    QString settingsFile_;
    QString programFolder_;
    int uiLanguage_;
    Playlist playlist_;
    PlaylistRows rows_;
    std::unique_ptr<PlaybackEngine> engine_;
    std::unique_ptr<BookmarkIndicator> bookmarkIndicator_;
    QPointer<AboutWindow> about_;

    PictureButton *openClipButton_, *openFileButton_, *createMenuButton_, *toolsMenuButton_, *helpMenuButton_;
    PictureButton *minimiseButton_, *closeButton_, *findButton_;
    QLabel* logo_;
    PictureButton *playButton_, *pauseButton_, *stopButton_;
    QLineEdit *findBox_, *titleBox_;
    QListView* playlistView_;
    PlaylistModel* playlistModel_;
    // Set while the window itself moves the list's selection or current row to what the
    // rows already hold.
    bool showingRows_ = false;
    QLabel *timeLabel_, *lengthLabel_;
    slider::TrackSlider *positionSlider_, *volumeSlider_, *balanceSlider_;
    QMenu *create_, *tools_, *help_, *addIns_;
    QTimer playbackTimer_, reselectTimer_, bringToFrontTimer_;
    int bringToFrontRounds_ = 0;
    bool activatedOnce_ = false;
    bool loadingSettings_ = false;
    // What a lesson of the tutorial is to leave as it found it.
    struct KeptForLesson {
        Playlist playlist;
        QString find;
        std::int16_t packet, item;
    };
    std::optional<KeptForLesson> keptForLesson_;
    bool topMost_ = false;
    QWidget* videoWindowWidget_ = nullptr;
};

} // namespace ovantis
