/*
 * Drives a five-page window for making a disc: start (new, load or import), disc size and target
 * folder, contents, summary, and a build page with a log and a progress bar. Next and Back step
 * through pages 0 to 3, and Next runs the checks that belong to the page being left. Next on the
 * summary page starts the build on a worker thread instead of turning the page. The window owns
 * one DiscProject. The start-page actions replace it, the contents page edits it through
 * short-lived ContentsEditor objects, and the build takes a copy of it. Fill refreshes the gauge
 * after each change to usedSize, and every page change stops the clip preview.
 */
#include "DiscWizard.h"

#include "ContentsEditor.h"
#include "FillGauge.h"
#include "WizardDialogs.h"
#include "WizardTexts.h"
#include "build/DiscBuild.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "media/VideoArea.h"
#include "pickers/FolderTree.h"
#include "platform/WindowPlacement.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "project/GroupImport.h"
#include "project/ProjectFile.h"
#include "platform/NativeFileName.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QCloseEvent>
#include <QThread>

#include <algorithm>
#include <filesystem>

namespace ovantis::disc {
namespace {

// This is the filter handed to the file picker when a packet's picture is chosen.
const QString kPicturePattern = QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.wmf;*.ico");

// Creates a child of parent, passing any extra arguments such as a caption before the parent, and
// sets its geometry from a TwipsRect, so every layout figure in this file stays in twips.
template <typename Control, typename... Arguments>
Control* Place(QWidget* parent, QRect twips, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setGeometry(twips);
    return control;
}

// The strip left of the pages: a dark blue fading into the disc's gold.
QPixmap SidePicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(20, 40, 110));
    gradient.setColorAt(1, QColor(200, 160, 40));
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(230, 230, 240));
    painter.setPen(QColor(120, 120, 140));
    // The disc leaves a 10-pixel margin on each side. The hole is a quarter of the disc's diameter
    // and is centred by an offset of 3/8 of it. For a width of 120, d is 100 and the hole is 25
    // across, placed 37 in.
    const int d = size.width() - 20;
    painter.drawEllipse(10, size.height() / 3, d, d);
    painter.setBrush(QColor(20, 40, 110));
    painter.drawEllipse(10 + d * 3 / 8, size.height() / 3 + d * 3 / 8, d / 4, d / 4);
    return picture;
}

} // namespace

DiscWizard::DiscWizard(QString settingsFile, QString programFolder, std::unique_ptr<WizardDialogs> dialogs,
                       MediaComponent::Sinks previewSinks, QWidget* parent)
    : QWidget(parent)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , uiLanguage_(ReadUiLanguage(settingsFile_))
    , dialogs_(dialogs ? std::move(dialogs) : std::make_unique<ModalDialogs>(settingsFile_, this))
    , preview_(nullptr, std::move(previewSinks))
{
    setWindowTitle(QStringLiteral("Disc Maker"));
    setFixedSize(TwipsToPixels(8400), TwipsToPixels(5460));
    // The widgets must exist before their captions are set and before page 0 is shown.
    BuildPages();
    SetCaptions();
    ShowPage(0);
}

DiscWizard::~DiscWizard()
{
    // The build reads the project; the window outlives it.
    if (buildThread_)
        buildThread_->wait();
    // The preview's picture area goes before the preview it shows.
    delete previewArea_;
}

void DiscWizard::closeEvent(QCloseEvent* event)
{
    // While a build runs, the window cannot be closed by any route, including the Cancel and Ok
    // buttons, which both call close.
    if (building_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void DiscWizard::BuildPages()
{
    const QRect sideRect = TwipsRect(0, 0, 1800, 5460);
    sidePicture_ = Place<QLabel>(this, sideRect);
    sidePicture_->setPixmap(SidePicture(sideRect.size()));
    // Pages 0 to 3 share one rectangle that ends above the row of buttons.
    for (int i = 0; i < 4; ++i)
        pages_[std::size_t(i)] = Place<QWidget>(this, TwipsRect(1920, 120, 6360, 4680));
    // The build page reaches down over the button row, and its filled background hides those
    // buttons.
    pages_[4] = Place<QWidget>(this, TwipsRect(1920, 120, 6360, 5220));
    pages_[4]->setAutoFillBackground(true);

    cancelButton_ = Place<QPushButton>(this, TwipsRect(1920, 4920, 1335, 375));
    backButton_ = Place<QPushButton>(this, TwipsRect(3375, 4920, 1335, 375));
    nextButton_ = Place<QPushButton>(this, TwipsRect(4830, 4920, 1335, 375));
    saveProjectButton_ = Place<QPushButton>(this, TwipsRect(6285, 4920, 1995, 375));
    // Back starts disabled because nothing precedes the start page.
    backButton_->setEnabled(false);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(backButton_, &QPushButton::clicked, this, &DiscWizard::OnBackClicked);
    connect(nextButton_, &QPushButton::clicked, this, &DiscWizard::OnNextClicked);
    connect(saveProjectButton_, &QPushButton::clicked, this, &DiscWizard::OnSaveProjectClicked);
    // "Save project" is the window's cancel button: Escape presses it while it can be pressed.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (saveProjectButton_->isEnabled())
            saveProjectButton_->animateClick();
    });

    QWidget* start = pages_[0];
    welcomeLabel_ = Place<QLabel>(start, TwipsRect(120, 120, 6120, 1800));
    welcomeLabel_->setWordWrap(true);
    welcomeLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    newProjectOption_ = Place<QRadioButton>(start, TwipsRect(360, 2160, 3600, 375));
    loadProjectOption_ = Place<QRadioButton>(start, TwipsRect(360, 2700, 3600, 375));
    importGroupOption_ = Place<QRadioButton>(start, TwipsRect(360, 3240, 3600, 375));
    loadProjectButton_ = Place<QPushButton>(start, TwipsRect(4200, 2700, 1560, 375));
    importGroupButton_ = Place<QPushButton>(start, TwipsRect(4200, 3240, 1560, 375));
    // New project is the default choice; the two Select buttons act only while their own option is
    // checked.
    newProjectOption_->setChecked(true);
    connect(newProjectOption_, &QRadioButton::clicked, this, &DiscWizard::OnNewProjectClicked);
    connect(loadProjectButton_, &QPushButton::clicked, this, &DiscWizard::OnLoadProjectClicked);
    connect(importGroupButton_, &QPushButton::clicked, this, &DiscWizard::OnImportGroupClicked);

    QWidget* size = pages_[1];
    diskSizeLabel_ = Place<QLabel>(size, TwipsRect(120, 60, 6000, 255));
    standardSizeOption_ = Place<QRadioButton>(size, TwipsRect(240, 360, 1200, 300), QStringLiteral("650"));
    customSizeOption_ = Place<QRadioButton>(size, TwipsRect(1560, 360, 300, 300));
    // The custom box's starting text is set here rather than in SetCaptions, and
    // OnNewProjectClicked restores the same value.
    customSizeBox_ = Place<QLineEdit>(size, TwipsRect(1860, 345, 1000, 330), QStringLiteral("533"));
    standardSizeOption_->setChecked(true);
    customSizeBox_->setEnabled(false);
    pathLabel_ = Place<QLabel>(size, TwipsRect(120, 840, 6000, 255));
    pathBox_ = Place<QLineEdit>(size, TwipsRect(120, 1140, 6120, 330));
    // The tree and the path box follow each other: typing moves the tree (OnPathChanged), and
    // picking in the tree fills the box (OnFolderSelected).
    folderTree_ = Place<FolderTree>(size, TwipsRect(120, 1560, 6120, 3060));
    connect(standardSizeOption_, &QRadioButton::clicked, this, &DiscWizard::OnStandardSizeClicked);
    connect(customSizeOption_, &QRadioButton::clicked, this, &DiscWizard::OnCustomSizeClicked);
    connect(pathBox_, &QLineEdit::textChanged, this, &DiscWizard::OnPathChanged);
    connect(folderTree_, &FolderTree::FolderSelected, this, &DiscWizard::OnFolderSelected);

    QWidget* contents = pages_[2];
    contentsLabel_ = Place<QLabel>(contents, TwipsRect(120, 60, 3000, 255));
    brakeBox_ = Place<QCheckBox>(contents, TwipsRect(3180, 30, 1400, 300));
    pictureButton_ = Place<QPushButton>(contents, TwipsRect(4680, 0, 1560, 345));
    packetsLabel_ = Place<QLabel>(contents, TwipsRect(120, 420, 2940, 255));
    packetList_ = Place<QListWidget>(contents, TwipsRect(120, 690, 2940, 2400));
    clipsLabel_ = Place<QLabel>(contents, TwipsRect(3300, 420, 2940, 255));
    clipList_ = Place<QListWidget>(contents, TwipsRect(3300, 690, 2940, 2400));
    // Add and Remove, then Up and Down, in two rows below each list.
    for (int b = 0; b < 4; ++b) {
        // b % 2 picks the column and b / 2 the row, so index 0 is Add, 1 is Remove, 2 is Up and 3
        // is Down, which is the order the connections below and SetCaptions use.
        const int left = (b % 2) * 1470, top = 3180 + (b / 2) * 390;
        packetButtons_[std::size_t(b)] = Place<QPushButton>(contents, TwipsRect(120 + left, top, 1470, 375));
        clipButtons_[std::size_t(b)] = Place<QPushButton>(contents, TwipsRect(3300 + left, top, 1470, 375));
    }
    // The gauge is sized in pixels converted to twips, 255 by 9, and the percent label sits 180
    // twips to its right.
    gauge_ = Place<FillGauge>(contents, TwipsRect(120, 4140, 255 * kTwipsPerPixel, 9 * kTwipsPerPixel));
    fillLabel_ = Place<QLabel>(contents, TwipsRect(120 + 255 * kTwipsPerPixel + 180, 4050, 1200, 300));
    // A clip double-clicked in its list plays here (its picture, if it has one, in this corner).
    previewArea_ = new VideoArea(preview_, contents);
    previewArea_->setGeometry(TwipsRect(5400, 3960, 840, 630));
    previewArea_->hide();
    connect(clipList_, &QListWidget::itemDoubleClicked, this, &DiscWizard::OnClipDoubleClicked);
    // Playback starts only once the component reports that the file is open (see OnPreviewOpened).
    connect(&preview_, &MediaComponent::OpenComplete, this, &DiscWizard::OnPreviewOpened);
    // Selecting a packet reloads the clip list and the split checkbox.
    connect(packetList_, &QListWidget::currentRowChanged, this, &DiscWizard::OnPacketSelected);
    connect(packetButtons_[0], &QPushButton::clicked, this, &DiscWizard::OnAddPacketClicked);
    connect(packetButtons_[1], &QPushButton::clicked, this, &DiscWizard::OnRemovePacketClicked);
    connect(packetButtons_[2], &QPushButton::clicked, this, [this] { OnMovePacketClicked(-1); });
    connect(packetButtons_[3], &QPushButton::clicked, this, [this] { OnMovePacketClicked(+1); });
    connect(clipButtons_[0], &QPushButton::clicked, this, &DiscWizard::OnAddClipClicked);
    connect(clipButtons_[1], &QPushButton::clicked, this, &DiscWizard::OnRemoveClipClicked);
    connect(clipButtons_[2], &QPushButton::clicked, this, [this] { OnMoveClipClicked(-1); });
    connect(clipButtons_[3], &QPushButton::clicked, this, [this] { OnMoveClipClicked(+1); });
    connect(pictureButton_, &QPushButton::clicked, this, &DiscWizard::OnPictureClicked);

    QWidget* summary = pages_[3];
    readyLabel_ = Place<QLabel>(summary, TwipsRect(120, 60, 6120, 510));
    readyLabel_->setWordWrap(true);
    yourDiskLabel_ = Place<QLabel>(summary, TwipsRect(120, 660, 6120, 255));
    summaryList_ = Place<QListWidget>(summary, TwipsRect(120, 960, 6120, 3240));
    // The used-space text is filled in when Next leaves the contents page.
    usedSpaceLabel_ = Place<QLabel>(summary, TwipsRect(120, 4290, 6120, 300), QStringLiteral("Label10"));

    QWidget* build = pages_[4];
    waitLabel_ = Place<QLabel>(build, TwipsRect(120, 60, 6120, 255));
    logList_ = Place<QListWidget>(build, TwipsRect(120, 390, 4800, 3600));
    progressBar_ = Place<QProgressBar>(build, TwipsRect(5040, 390, 375, 3600));
    progressBar_->setOrientation(Qt::Vertical);
    progressBar_->setTextVisible(false);
    afterLabel_ = Place<QLabel>(build, TwipsRect(120, 4080, 6120, 600));
    afterLabel_->setWordWrap(true);
    okButton_ = Place<QPushButton>(build, TwipsRect(4905, 4800, 1335, 375), QStringLiteral("Ok"));
    okButton_->setEnabled(false);
    // Ok is enabled only after the build thread finishes, and like Cancel it closes the window.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}

void DiscWizard::SetCaptions()
{
    // Every caption comes from one table, chosen by the language read from the settings at
    // construction.
    const WizardCaptions& text = WizardCaptionsFor(uiLanguage_);
    cancelButton_->setText(text.cancel);
    backButton_->setText(text.back);
    nextButton_->setText(text.next);
    saveProjectButton_->setText(text.saveProject);
    welcomeLabel_->setText(text.welcome);
    newProjectOption_->setText(text.newProject);
    loadProjectOption_->setText(text.loadProject);
    importGroupOption_->setText(text.importGroup);
    loadProjectButton_->setText(text.select);
    importGroupButton_->setText(text.select);
    diskSizeLabel_->setText(text.diskSize);
    pathLabel_->setText(text.savePath);
    contentsLabel_->setText(text.createDisk);
    brakeBox_->setText(text.brake);
    pictureButton_->setText(text.picture);
    packetsLabel_->setText(text.packets);
    clipsLabel_->setText(text.clips);
    // Both button rows take the same captions in the same order.
    for (auto* buttons : {&packetButtons_, &clipButtons_}) {
        (*buttons)[0]->setText(text.add);
        (*buttons)[1]->setText(text.remove);
        (*buttons)[2]->setText(text.up);
        (*buttons)[3]->setText(text.down);
    }
    readyLabel_->setText(text.ready);
    yourDiskLabel_->setText(text.yourDisk);
    waitLabel_->setText(text.pleaseWait);
    afterLabel_->setText(text.afterCreating);
}

void DiscWizard::ShowPage(int page)
{
    // Any clip still playing stops before its page can be hidden.
    StopPreview();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(int(i) == page);
    pages_[std::size_t(page)]->raise();
    // page_ is capped at 3, so while the build page shows, page_ still names the summary.
    page_ = std::min(page, 3);
}

void DiscWizard::OnNextClicked()
{
    // Back is enabled before the checks run, so a refused Next still leaves it usable.
    backButton_->setEnabled(true);
    if (page_ == 1) {
        if (!AcceptSizeAndFolder())
            return;
        // The gauge is recomputed for the chosen disc size before the contents page shows.
        Fill();
    } else if (page_ == 2) {
        summaryList_->clear();
        summaryList_->addItems(SummaryLines(project_));
        usedSpaceLabel_->setText(WizardMessagesFor(uiLanguage_).UsedSpace(project_.usedSize, project_.discSize));
    } else if (page_ == 3) {
        // The summary's Next starts the build, and StartBuild shows page 4 itself.
        StartBuild();
        return;
    }
    ShowPage(page_ + 1);
}

void DiscWizard::OnBackClicked()
{
    ShowPage(page_ - 1);
    // Back is disabled again on reaching the start page.
    backButton_->setEnabled(page_ != 0);
    nextButton_->setEnabled(true);
}

std::uintmax_t DiscWizard::FreeMegabytes(const QString& path)
{
    std::error_code error;
    const auto space = std::filesystem::space(std::filesystem::path(EncodeFileName(path).toStdString()), error);
    // Bytes become megabytes by integer division, so 734003200 available bytes give 700. Any
    // error, such as a folder that does not exist, gives 0, which then fails the space check.
    return error ? 0 : space.available / 1048576;
}

bool DiscWizard::AcceptSizeAndFolder()
{
    const WizardMessages& messages = WizardMessagesFor(uiLanguage_);
    const QString folder = folderTree_->FolderPath();
    // The typed path and the tree's folder must name the same folder after cleanPath, so
    // "/media/disc/" and "/media/disc" match, while an empty box or a path the tree could not
    // follow is refused.
    if (pathBox_->text().isEmpty() || folder.isEmpty() || QDir::cleanPath(pathBox_->text()) != QDir::cleanPath(folder)) {
        dialogs_->Inform(messages.noPath);
        return false;
    }
    if (standardSizeOption_->isChecked()) {
        project_.discSize = kStandardDiscSize;
    } else if (const auto size = StrictInteger(customSizeBox_->text(), 1, 32767)) {
        project_.discSize = std::int16_t(*size);
    } else {
        customSizeBox_->setFocus();
        customSizeBox_->selectAll();
        return false;
    }
    const std::uintmax_t free = FreeMegabytes(folder);
    // The whole disc size must fit in the folder's free space, not just the part the project uses
    // so far.
    if (free < std::uintmax_t(project_.discSize)) {
        dialogs_->Inform(QString::number(free));
        dialogs_->Inform(messages.noSpace);
        return false;
    }
    return true;
}

void DiscWizard::OnSaveProjectClicked()
{
    // An empty name means the dialog was cancelled.
    const QString file = dialogs_->PickSaveName(QStringLiteral("*.dmj"));
    if (!file.isEmpty())
        SaveProject(file, project_, pathBox_->text());
}

void DiscWizard::OnLoadProjectClicked()
{
    // Loading replaces the project's packets and the path box. The size controls change only when
    // the file's size is not the standard one.
    if (!loadProjectOption_->isChecked())
        return;
    const QString file = dialogs_->PickFile(QStringLiteral("*.dmj"));
    if (file.isEmpty())
        return;
    const LoadedProject loaded = LoadProject(file, project_);
    pathBox_->setText(loaded.targetPath);
    if (loaded.customSize) {
        customSizeOption_->setChecked(true);
        customSizeBox_->setEnabled(true);
        customSizeBox_->setText(QString::number(project_.discSize));
    }
    // -1 leaves no packet selected, so the clip list starts empty.
    RefreshPacketList(-1);
    Fill();
}

void DiscWizard::OnImportGroupClicked()
{
    if (!importGroupOption_->isChecked())
        return;
    const QString group = dialogs_->PickFile(QStringLiteral("*.ovg"));
    if (group.isEmpty())
        return;
    // Messages from the import go through the window's dialogs, and the imported packets then
    // refill the list.
    ImportGroup(group, project_, [this](const QString& message) { dialogs_->Inform(message); });
    RefreshPacketList(-1);
}

void DiscWizard::OnNewProjectClicked()
{
    // Every packet is discarded, and the size and path controls return to their starting state.
    project_ = DiscProject{};
    packetList_->clear();
    customSizeBox_->setText(QStringLiteral("533"));
    standardSizeOption_->setChecked(true);
    customSizeBox_->setEnabled(false);
    pathBox_->clear();
}

void DiscWizard::OnStandardSizeClicked()
{
    customSizeBox_->setEnabled(false);
}

void DiscWizard::OnCustomSizeClicked()
{
    customSizeBox_->setEnabled(true);
    customSizeBox_->setFocus();
    customSizeBox_->selectAll();
}

void DiscWizard::OnPathChanged(const QString& text)
{
    // The tree follows every keystroke; whether the folder is usable is checked only on Next.
    folderTree_->SetFolderPath(LocalPath(text));
}

void DiscWizard::OnFolderSelected(const QString& path, std::int16_t& flag)
{
    // A nonzero flag leaves the box alone. The cleanPath comparison keeps the typed text when the
    // tree only echoes the folder typed into it.
    if (flag == 0 && QDir::cleanPath(pathBox_->text()) != QDir::cleanPath(path))
        pathBox_->setText(path);
}

int DiscWizard::SelectedPacket() const
{
    const int row = packetList_->currentRow();
    // No row, or a row beyond the project's packets, gives -1, so callers index project_.packets
    // only with a checked row.
    return row >= 0 && std::size_t(row) < project_.packets.size() ? row : -1;
}

void DiscWizard::RefreshPacketList(int selected)
{
    // Signals are blocked while the list is rebuilt, so OnPacketSelected runs once, explicitly, at
    // the end instead of once per change.
    const QSignalBlocker blocker(packetList_);
    packetList_->clear();
    for (const DiscPacket& packet : project_.packets)
        packetList_->addItem(packet.name);
    packetList_->setCurrentRow(selected);
    if (selected < 0)
        packetList_->clearSelection();
    OnPacketSelected();
}

void DiscWizard::RefreshClipList(int selected)
{
    clipList_->clear();
    const int packet = SelectedPacket();
    if (packet >= 0)
        for (const DiscClip& clip : project_.packets[std::size_t(packet)].clips)
            clipList_->addItem(clip.name);
    // -1 leaves no clip current.
    clipList_->setCurrentRow(selected);
}

void DiscWizard::OnPacketSelected()
{
    StopPreview();
    RefreshClipList(-1);
    const int packet = SelectedPacket();
    // The checkbox shows whether the selected packet is split and is cleared when no packet is
    // selected. Clip Up and Down are disabled for split packets because MoveClip refuses them.
    const bool split = packet >= 0 && project_.packets[std::size_t(packet)].brake;
    brakeBox_->setChecked(split);
    clipButtons_[2]->setEnabled(!split);
    clipButtons_[3]->setEnabled(!split);
}

void DiscWizard::OnAddPacketClicked()
{
    // The packet's kind comes from the checkbox at the moment Add is pressed, and a split packet's
    // media file is picked after its name.
    const auto name = dialogs_->Ask(WizardMessagesFor(uiLanguage_).enterGroupName, {});
    packetList_->setFocus();
    if (!name || name->isEmpty())
        return;
    const bool split = brakeBox_->isChecked();
    // PickMediaFile runs only for a split packet; a cancelled pick passes an empty file, which
    // AddPacket refuses.
    if (!ContentsEditor(project_).AddPacket(*name, split, split ? PickMediaFile() : QString()))
        return;
    // Only a split packet changes usedSize when it is added, so only then is the gauge refreshed.
    if (split)
        Fill();
    // The previously selected row stays selected, and the new packet appears at the end.
    RefreshPacketList(SelectedPacket());
}

void DiscWizard::OnRemovePacketClicked()
{
    const int packet = SelectedPacket();
    if (packet < 0)
        return;
    ContentsEditor(project_).RemovePacket(std::size_t(packet));
    // The gauge is refreshed after the packet's sizes come off.
    Fill();
    RefreshPacketList(-1);
}

void DiscWizard::OnMovePacketClicked(int direction)
{
    const int packet = SelectedPacket();
    if (packet < 0)
        return;
    // The selection follows the moved packet, and a refused move changes nothing.
    if (const auto moved = ContentsEditor(project_).MovePacket(std::size_t(packet), direction))
        RefreshPacketList(int(*moved));
}

void DiscWizard::OnAddClipClicked()
{
    clipList_->setFocus();
    const int packet = SelectedPacket();
    if (packet < 0)
        return;
    ContentsEditor editor(project_);
    const WizardMessages& messages = WizardMessagesFor(uiLanguage_);
    const std::size_t k = std::size_t(packet);
    bool added = false;
    if (project_.packets[k].brake) {
        // The first part asks for a plain position, and later parts show the last part's time in
        // the prompt.
        const auto position = dialogs_->Ask(project_.packets[k].clips.empty()
                                                ? messages.enterPosition
                                                : messages.LaterPosition(editor.LastPartTime(k)),
                                            {});
        // The position is checked here just as AddPart checks it, so no name is asked for a
        // position that would be refused.
        if (!position || !ReadPosition(*position) || *ReadPosition(*position) == 0)
            return;
        const auto name = dialogs_->Ask(messages.enterClipName, {});
        // A cancelled name dialog gives nothing, and then nothing is added.
        added = name && editor.AddPart(k, *position, *name);
    } else {
        const QString file = PickMediaFile();
        if (file.isEmpty())
            return;
        // The name prompt starts with the title ExtractTitle finds for the file.
        const auto name = dialogs_->Ask(messages.enterClipName, ExtractTitle(file));
        added = name && editor.AddClip(k, file, *name);
    }
    if (!added)
        return;
    Fill();
    // The new clip, last in its list, becomes current.
    RefreshClipList(int(project_.packets[k].clips.size()) - 1);
}

void DiscWizard::OnRemoveClipClicked()
{
    const int packet = SelectedPacket();
    const int clip = clipList_->currentRow();
    if (packet < 0 || clip < 0)
        return;
    // RemoveClip takes the clip's size off usedSize before the gauge is refreshed.
    ContentsEditor(project_).RemoveClip(std::size_t(packet), std::size_t(clip));
    Fill();
    RefreshClipList(-1);
}

void DiscWizard::OnMoveClipClicked(int direction)
{
    const int packet = SelectedPacket();
    const int clip = clipList_->currentRow();
    if (packet < 0 || clip < 0)
        return;
    if (const auto moved = ContentsEditor(project_).MoveClip(std::size_t(packet), std::size_t(clip), direction))
        RefreshClipList(int(*moved));
}

void DiscWizard::OnPictureClicked()
{
    const int packet = SelectedPacket();
    if (packet < 0)
        return;
    if (const QString picture = dialogs_->PickFile(kPicturePattern); !picture.isEmpty())
        project_.packets[std::size_t(packet)].picture = picture;
}

void DiscWizard::OnClipDoubleClicked()
{
    const int packet = SelectedPacket();
    const int clip = clipList_->currentRow();
    if (packet < 0 || clip < 0)
        return;
    if (const auto chosen = PreviewOf(project_, std::size_t(packet), std::size_t(clip))) {
        // The start is kept until the component reports the file open, because the position can be
        // set only in OnPreviewOpened.
        previewStart_ = chosen->start;
        preview_.SetFileName(LocalPath(chosen->file));
    }
}

void DiscWizard::OnPreviewOpened()
{
    // Only a positive start seeks, so plain clips play from the beginning.
    if (previewStart_ > 0)
        preview_.SetCurrentPosition(previewStart_);
    // The area shows only for files that have a picture, so a file without one plays with the area
    // hidden.
    previewArea_->setVisible(preview_.HasPicture());
    preview_.Run();
}

void DiscWizard::StopPreview()
{
    // Clearing the file name ends playback, and this is skipped when nothing is open.
    if (!preview_.FileName().isEmpty())
        preview_.SetFileName({});
    previewArea_->hide();
}

QString DiscWizard::PickMediaFile()
{
    // The number of media types is read from the settings file. A missing, non-numeric or
    // non-positive count returns no file, just as a cancelled pick does.
    const auto count = StrictInteger16(GetSetting(settings::kTypeCount, settingsFile_));
    if (!count || *count < 1)
        return {};
    return dialogs_->PickFile(MediaTypesPattern(ProfileReader(settingsFile_), *count));
}

void DiscWizard::Fill()
{
    // FillPercent turns the used size and the disc size into one figure, shown both as text and on
    // the gauge.
    const std::int16_t percent = FillPercent(project_.usedSize, project_.discSize);
    fillLabel_->setText(QString::number(percent) + u'%');
    gauge_->SetPercent(percent);
}

void DiscWizard::StartBuild()
{
    // A window runs only one build; once a thread exists, further calls do nothing.
    if (buildThread_)
        return;
    // The path gets a trailing separator before the build copies it, and the box shows the same
    // form.
    pathBox_->setText(WithTrailingSeparator(pathBox_->text()));
    ShowPage(4);
    // The build page covers the four buttons; they are also taken out of use, so neither a
    // key nor Tab reaches them while the build runs and after it.
    for (QPushButton* button : {cancelButton_, backButton_, nextButton_, saveProjectButton_})
        button->setEnabled(false);
    logList_->setFocus();
    progressBar_->setRange(0, 1000);
    progressBar_->setValue(0);
    // The build works on its own copy of everything it needs; the window keeps its project.
    buildThread_ = QThread::create(
        [this, build = std::make_shared<DiscBuild>(project_, pathBox_->text(), programFolder_, uiLanguage_)] {
            build->Run({[this](const QString& line) {
                            // The callbacks run on the build thread, so each one queues its widget
                            // update to the window's thread.
                            QMetaObject::invokeMethod(this, [this, line] { logList_->addItem(line); },
                                                      Qt::QueuedConnection);
                        },
                        [this](std::uintmax_t done, std::uintmax_t all) {
                            // a file that grew while it was copied may take the count past the sum measured first
                            const int value = all ? int(std::min(1.0, double(done) / double(all)) * 1000) : 1000;
                            QMetaObject::invokeMethod(this, [this, value] { progressBar_->setValue(value); },
                                                      Qt::QueuedConnection);
                        },
                        {}});
        });
    // As the window's child, the thread is deleted along with the window, and the destructor waits
    // for it first.
    buildThread_->setParent(this);
    // building_ blocks closing until finished fires.
    building_ = true;
    connect(buildThread_, &QThread::finished, this, [this] {
        // This runs on the window's thread; the bar is set full whatever the last reported value
        // was, and Ok becomes the way out.
        building_ = false;
        progressBar_->setValue(1000);
        okButton_->setEnabled(true);
        okButton_->setFocus();
        emit BuildFinished();
    });
    buildThread_->start();
}

} // namespace ovantis::disc
