#pragma once

#include "WizardDialogs.h"
#include "media/MediaComponent.h"
#include "project/DiscProject.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QThread;
class QPushButton;
class QRadioButton;

namespace ovantis {
class FolderTree;
class VideoArea;
}

namespace ovantis::disc {

class FillGauge;

// The disc builder's window: five pages from the choice of how to start, through disc size
// and target folder and the disc's packets and clips, to the summary and the build.
class DiscWizard : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds what a disc receives besides its clips (the launcher, the
    // installer); `dialogs` answers the window's questions (message boxes and pickers when
    // null); `previewSinks` are the preview's sound and picture outputs (the desktop's when
    // empty).
    DiscWizard(QString settingsFile, QString programFolder, std::unique_ptr<WizardDialogs> dialogs = nullptr,
               MediaComponent::Sinks previewSinks = {}, QWidget* parent = nullptr);
    ~DiscWizard() override;

    int Page() const { return page_; }
    const DiscProject& Project() const { return project_; }
    const MediaComponent& Preview() const { return preview_; }

    // The free megabytes of the file system holding `path`, rounded down; 0 when unknown.
    static std::uintmax_t FreeMegabytes(const QString& path);

signals:
    void BuildFinished();

protected:
    // Refused while a build runs: the window stays with its log until the build ends.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void SetCaptions();
    void ShowPage(int page);
    void OnNextClicked();
    void OnBackClicked();
    void OnSaveProjectClicked();
    void OnLoadProjectClicked();
    void OnImportGroupClicked();
    void OnNewProjectClicked();
    void OnStandardSizeClicked();
    void OnCustomSizeClicked();
    void OnPathChanged(const QString& text);
    void OnFolderSelected(const QString& path, std::int16_t& flag);
    bool AcceptSizeAndFolder();
    void OnPacketSelected();
    void OnAddPacketClicked();
    void OnRemovePacketClicked();
    void OnMovePacketClicked(int direction);
    void OnAddClipClicked();
    void OnRemoveClipClicked();
    void OnMoveClipClicked(int direction);
    void OnPictureClicked();
    void OnClipDoubleClicked();
    void OnPreviewOpened();
    void StopPreview();
    void RefreshPacketList(int selected);
    void RefreshClipList(int selected);
    void Fill();
    QString PickMediaFile();
    void StartBuild();
    int SelectedPacket() const;

    QString settingsFile_;
    QString programFolder_;
    std::int16_t uiLanguage_;
    std::unique_ptr<WizardDialogs> dialogs_;
    DiscProject project_;
    int page_ = 0;
    MediaComponent preview_;
    double previewStart_ = 0;
    QThread* buildThread_ = nullptr; // a child of the window
    bool building_ = false;          // from the build's start until the window has heard of its end

    QLabel* sidePicture_;
    std::array<QWidget*, 5> pages_{};
    QPushButton* cancelButton_;
    QPushButton* backButton_;
    QPushButton* nextButton_;
    QPushButton* saveProjectButton_;
    // first page
    QLabel* welcomeLabel_;
    QRadioButton* newProjectOption_;
    QRadioButton* loadProjectOption_;
    QRadioButton* importGroupOption_;
    QPushButton* loadProjectButton_;
    QPushButton* importGroupButton_;
    // size and folder
    QLabel* diskSizeLabel_;
    QRadioButton* standardSizeOption_;
    QRadioButton* customSizeOption_;
    QLineEdit* customSizeBox_;
    QLabel* pathLabel_;
    QLineEdit* pathBox_;
    FolderTree* folderTree_;
    // contents
    QLabel* contentsLabel_;
    QCheckBox* brakeBox_;
    QPushButton* pictureButton_;
    QLabel* packetsLabel_;
    QListWidget* packetList_;
    std::array<QPushButton*, 4> packetButtons_{}; // add, remove, up, down
    QLabel* clipsLabel_;
    QListWidget* clipList_;
    std::array<QPushButton*, 4> clipButtons_{};
    FillGauge* gauge_;
    VideoArea* previewArea_;
    QLabel* fillLabel_;
    // summary
    QLabel* readyLabel_;
    QLabel* yourDiskLabel_;
    QListWidget* summaryList_;
    QLabel* usedSpaceLabel_;
    // build
    QLabel* waitLabel_;
    QListWidget* logList_;
    QProgressBar* progressBar_;
    QLabel* afterLabel_;
    QPushButton* okButton_;
};

} // namespace ovantis::disc
