/*
 * Builds the "Create packet" dialog over a PacketEditor: two group boxes share one rectangle and
 * are switched by the radio buttons, each with a folder tree, a filtered file list and an editor
 * list. Every widget signal calls into logic_ and then Refresh, which pushes the logic's lines,
 * selection and fields back to the lists and boxes. The brake page drives a MediaComponent preview
 * whose length sets the slider's range and whose position follows key clicks and slider releases.
 * Ok writes the result file named by PacketEditorResultFile, and closes only after a successful
 * write or when there is nothing to write. Closing remembers the shown folder in the settings.
 */
#include "PacketEditorWindow.h"

#include "EditorListView.h"
#include "EditorResult.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Notice.h"
#include "pickers/Pickers.h"
#include "playlist/OpeningFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>


namespace ovantis {

using namespace editor_window;

PacketEditorWindow::PacketEditorWindow(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , preview_(std::make_unique<MediaComponent>(nullptr, MediaComponent::Sinks{{}, QStringLiteral("fakesink sync=true")}))
{
    // A uiLanguage of 2 selects the Russian captions, and any other value selects the English
    // ones.
    const bool russian = uiLanguage == 2;
    // The flag is kept for the notices, which are built after construction.
    russian_ = russian;
    setWindowTitle(Caption(russian, "Create packet", "Создать пакет"));
    setFixedSize(Px(5055), Px(6915));
    packetOption_ = new QRadioButton(Caption(russian, "Packet", "Пакет"), this);
    packetOption_->setGeometry(Place(120, 120, 2175, 255));
    packetOption_->setChecked(true);
    brakeOption_ = new QRadioButton(Caption(russian, "Brake", "Разбивку"), this);
    brakeOption_->setGeometry(Place(2400, 120, 2175, 255));
    auto* packetPage = new QGroupBox(Caption(russian, "Packet", "Пакет"), this);
    // Both pages take the same rectangle, and ShowBrakePage shows only one of them.
    packetPage->setGeometry(Place(0, 480, 5055, 5895));
    auto* brakePage = new QGroupBox(Caption(russian, "Brake", "Разбивку"), this);
    brakePage->setGeometry(Place(0, 480, 5055, 5895));
    packetPage_ = packetPage;
    brakePage_ = brakePage;

    // The pattern is read once, so both file lists keep the extensions the settings held when the
    // dialog was built.
    const QString pattern = PacketEditorMediaPattern(settingsFile_);
    // Packet page: its controls are children of the packet page, placed by client coordinates.
    const auto onPage = [](QWidget* page, QWidget* control, QRect client) {
        control->setParent(page);
        // Place gives dialog coordinates, and the pages start 480 units down, so each control is
        // moved up by that much to appear where Place puts it.
        control->setGeometry(client.translated(0, -Px(480)));
        return control;
    };
    // Both pages begin alike: a folder tree over the folder's media files, and a list.
    const auto browser = [&](QWidget* page, FolderTree*& folders, FileList*& files, QListWidget*& list) {
        onPage(page, folders = new FolderTree, Place(120, 720, 2175, 2760));
        onPage(page, files = new FileList, Place(120, 3720, 2175, 2430));
        files->SetPattern(pattern);
        onPage(page, list = new EditorListView, Place(2400, 720, 2535, 3180));
    };
    browser(packetPage, clipFolders_, clipFiles_, clipList_);
    clipPathBox_ = new QLineEdit;
    onPage(packetPage, clipPathBox_, Place(2760, 4080, 2175, 285));
    clipTitleBox_ = new QLineEdit;
    onPage(packetPage, clipTitleBox_, Place(2760, 4440, 2175, 285));
    // With no page, the button is parented to the dialog and placed without translation; each
    // button is stored under its EditorButton so ShowBrakePage and Button find it.
    const auto button = [&](QWidget* page, EditorButton which, const char* english, const char* russianText, QRect place) {
        auto* b = new QPushButton(Caption(russian, english, russianText));
        NoDefault(b);
        if (page)
            onPage(page, b, place);
        else {
            b->setParent(this);
            b->setGeometry(place);
        }
        FitCaption(b);
        buttons_[which] = b;
        return b;
    };
    connect(button(packetPage, EditorButton::MoveUp, "Move up", "Вверх", Place(2400, 4800, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.MoveUp(), Refresh(); });
    connect(button(packetPage, EditorButton::MoveDown, "Move down", "Вниз", Place(3720, 4800, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.MoveDown(), Refresh(); });
    connect(button(packetPage, EditorButton::Load, "Load packet", "Загрузить", Place(2400, 5280, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovl"), false, settingsFile_);
        if (PickedFiles.isEmpty())
            return;
        // The result is not checked: Refresh shows whatever list LoadPacket left.
        logic_.LoadPacket(PickedFiles.first()); // a bad count leaves the list emptied
        Refresh();
    });
    connect(button(packetPage, EditorButton::AddAll, "Add all", "Добавить все", Place(3720, 5280, 1215, 375)), &QPushButton::clicked, this, [this] {
        const int left = logic_.AddAll(clipFiles_->Path(), clipFiles_->Names());
        Refresh();
        // left counts the files that did not fit, and the notice appears only when some were
        // refused.
        if (left > 0)
            Tell(ListFullText(russian_, false, left));
    });
    connect(button(packetPage, EditorButton::Remove, "Remove", "Удалить", Place(2400, 5760, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.Remove(), Refresh(); });
    connect(button(packetPage, EditorButton::RemoveAll, "Remove all", "Удалить все", Place(3720, 5760, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.RemoveAll(), Refresh(); });

    // Brake page.
    browser(brakePage, brakeFolders_, brakeFiles_, keyList_);
    positionSlider_ = new slider::TrackSlider;
    onPage(brakePage, positionSlider_, Place(2400, 4080, 2535, 375));
    positionLabel_ = new QLabel(QStringLiteral("000000.000"));
    onPage(brakePage, positionLabel_, Place(2400, 4440, 975, 255));
    lengthLabel_ = new QLabel(QStringLiteral("000000.00"));
    onPage(brakePage, lengthLabel_, Place(4080, 4440, 855, 255));
    keyTitleBox_ = new QLineEdit;
    onPage(brakePage, keyTitleBox_, Place(2760, 4680, 2175, 285));
    brakeFileBox_ = new QLineEdit;
    onPage(brakePage, brakeFileBox_, Place(2760, 6000, 2175, 285));
    connect(button(brakePage, EditorButton::AddKey, "Add key", "Добавить", Place(2400, 5040, 1215, 375)), &QPushButton::clicked, this, [this] {
        // The slider is read at the click, because it may have moved by keys or wheel without a
        // MouseUp.
        logic_.sliderValue = positionSlider_->Model().StoredValue();
        if (!logic_.AddKey())
            Tell(ListFullText(russian_, false, 0));
        Refresh();
    });
    connect(button(brakePage, EditorButton::RemoveKey, "Remove key", "Удалить", Place(3720, 5040, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.RemoveKey(), Refresh(); });
    connect(button(brakePage, EditorButton::LoadBrake, "Load brake", "Загрузить", Place(3000, 5520, 1335, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovl"), false, settingsFile_);
        if (PickedFiles.isEmpty())
            return;
        logic_.LoadBrake(PickedFiles.first());
        // The preview opens the brake file named in the loaded packet, and OpenComplete then
        // resets the slider to it.
        preview_->SetFileName(logic_.brakeFile);
        Refresh();
    });

    // The buttons under both pages: brake mode shows its own "Ok" and save over packet mode's.
    // "Ok" closes over a written result only: when the temporary packet cannot be
    // written the editor stays open with its list and says why.
    connect(button(nullptr, EditorButton::Ok, "Ok", "Ok", Place(480, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        // An empty list closes without writing and leaves EditorResult as it was; a non-empty one
        // closes only when HandOver reports the write succeeded.
        if (!logic_.clips.IsEmpty() && !HandOver(logic_.SavePacket(PacketEditorResultFile(settingsFile_))))
            return;
        accept();
    });
    connect(button(nullptr, EditorButton::BrakeOk, "Ok", "Ok", Place(480, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        // The same rule applies to keys: no keys means nothing is written, and otherwise the brake
        // packet must be written before closing.
        if (!logic_.keys.isEmpty() && !HandOver(logic_.SaveBrake(PacketEditorResultFile(settingsFile_), BrakeFile1())))
            return;
        accept();
    });
    connect(button(nullptr, EditorButton::Cancel, "Cancel", "Отмена", Place(1800, 6480, 1215, 375)), &QPushButton::clicked, this,
            &QDialog::reject);
    // The picker writes the file while it is open, so a failed write leaves it open.
    connect(button(nullptr, EditorButton::Save, "Save packet", "Сохранить", Place(3120, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        // The callback's 0 means written, and a failure returns WriteError's value to the picker.
        ShowSavePicker(QStringLiteral("*.ovl"), settingsFile_,
                       [this](const QString& file) { return logic_.SavePacket(file) ? 0 : WriteError(); });
    });
    connect(button(nullptr, EditorButton::SaveBrake, "Save brake", "Сохранить", Place(3120, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        // The chosen brake file is captured when Save is clicked, before the picker opens.
        const QString file1 = BrakeFile1();
        ShowSavePicker(QStringLiteral("*.ovl"), settingsFile_,
                       [this, file1](const QString& file) { return logic_.SaveBrake(file, file1) ? 0 : WriteError(); });
    });

    connect(packetOption_, &QRadioButton::clicked, this, [this] { ShowBrakePage(false); });
    connect(brakeOption_, &QRadioButton::clicked, this, [this] { ShowBrakePage(true); });
    // Only a FolderSelected carrying flag 0 moves the file list to the folder.
    connect(clipFolders_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag == 0)
            clipFiles_->SetPath(path);
    });
    connect(brakeFolders_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag == 0)
            brakeFiles_->SetPath(path);
    });
    // A click turns the list item into its row, which the window's ClickFile bounds-checks.
    connect(clipFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickFile(clipFiles_->row(item)); });
    connect(brakeFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickBrakeFile(brakeFiles_->row(item)); });
    // The lists' current line, chosen by a click or by keys, is the line the editor works on.
    connect(clipList_, &QListWidget::currentRowChanged, this, [this](int row) { ClickLine(row); });
    connect(keyList_, &QListWidget::currentRowChanged, this, [this](int row) { ClickKey(row); });
    // Each keystroke rewrites the target line, and a refused one brings the full-list notice
    // through Edited.
    connect(clipPathBox_, &QLineEdit::textChanged, this, [this](const QString& text) { Edited(logic_.EditClipPath(text)); });
    connect(clipTitleBox_, &QLineEdit::textChanged, this, [this](const QString& text) { Edited(logic_.EditClipTitle(text)); });
    connect(keyTitleBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The slider may have moved by keys or wheel since it was last released.
        logic_.sliderValue = positionSlider_->Model().StoredValue();
        // EditKeyTitle may move the key to a new sorted row, which Refresh then shows.
        logic_.EditKeyTitle(text);
        Refresh();
    });
    // This box writes only the field, with no Refresh while typing.
    connect(brakeFileBox_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.brakeFile = text; });
    connect(preview_.get(), &MediaComponent::OpenComplete, this, [this] {
        // The selection end serves as the clip's length: the slider restarts at 0, and its maximum
        // changes only for a positive length.
        const double length = preview_->SelectionEnd();
        lengthLabel_->setText(NumberToText(length));
        positionSlider_->Model().SetValue(0);
        if (length > 0)
            positionSlider_->Model().SetMax(length);
    });
    connect(positionSlider_, &slider::TrackSlider::MouseUp, this, [this](std::int16_t&, std::int16_t&, float&, float&) {
        // A release plays the preview from that point and moves the selected key there.
        const double value = positionSlider_->Model().StoredValue();
        PlayPreviewAt(value);
        logic_.SliderReleased(value);
        Refresh();
    });
    connect(this, &QDialog::finished, this, [this] {
        // Clearing the file name lets go of the preview's clip when the dialog closes.
        preview_->SetFileName(QString());
        if (!clipFiles_->Path().isEmpty()) // no folder was ever shown: the remembered one stays
            PutSetting(settings::kOpenFolder, clipFiles_->Path(), settingsFile_);
    });

    const QString remembered = StartFolder(settingsFile_);
    // Both trees start at the same remembered folder.
    clipFolders_->SetFolderPath(remembered);
    brakeFolders_->SetFolderPath(remembered);
    // The packet page is shown first, matching the checked packet option.
    ShowBrakePage(false);
    CentreOnScreen(this);
}

PacketEditorWindow::~PacketEditorWindow() = default;

QMessageBox* PacketEditorWindow::Notice() const { return notice_; }

QPushButton* PacketEditorWindow::Button(EditorButton which) const { return buttons_.at(which); }

void PacketEditorWindow::ShowBrakePage(bool brake)
{
    packetPage_->setVisible(!brake);
    brakePage_->setVisible(brake);
    // The Ok buttons and the Save buttons each share one place, and only the current mode's pair
    // is visible.
    buttons_.at(EditorButton::Ok)->setVisible(!brake);
    buttons_.at(EditorButton::Save)->setVisible(!brake);
    buttons_.at(EditorButton::BrakeOk)->setVisible(brake);
    buttons_.at(EditorButton::SaveBrake)->setVisible(brake);
}

void PacketEditorWindow::PlayPreviewAt(double seconds)
{
    // The preview is stopped before the seek and run again afterwards; the label shows the
    // requested seconds, not a position read back.
    preview_->Stop();
    preview_->SetCurrentPosition(seconds);
    preview_->Run();
    positionLabel_->setText(NumberToText(seconds));
}

void PacketEditorWindow::ClickFile(int row)
{
    // Rows outside the file list are ignored, so a stray signal changes nothing.
    if (row < 0 || row >= clipFiles_->count())
        return;
    // The folder comes from the file list's path, and the name is the item's text.
    Edited(logic_.ClickFile(clipFiles_->Path(), clipFiles_->item(row)->text()));
}

void PacketEditorWindow::Edited(bool accepted)
{
    Refresh();
    if (!accepted)
        Tell(ListFullText(russian_, false, 0));
}

void PacketEditorWindow::Tell(const QString& text)
{
    // The guard is a QPointer, so it reads as null once the message box is gone.
    if (!notice_ || !notice_->isVisible()) // one message at a time: a box refused for every key typed says it once
        notice_ = ShowNotice(this, text);
}

bool PacketEditorWindow::HandOver(bool written)
{
    if (written) {
        // EditorResult is set only after a write has succeeded.
        EditorResult = true;
        return true;
    }
    // The notice names the result file and the code from WriteError.
    Tell(CannotHandOverText(russian_, PacketEditorResultFile(settingsFile_), WriteError()));
    return false;
}

QString PacketEditorWindow::BrakeFile1() const
{
    const QListWidgetItem* chosen = brakeFiles_->currentItem();
    // With no current file, the folder with its separator is returned alone.
    return brakeFiles_->FolderWithSeparator() + (chosen ? chosen->text() : QString());
}

void PacketEditorWindow::ClickLine(int row)
{
    logic_.ClickLine(row);
    if (row >= 0 && row < logic_.clips.Lines().size())
        clipList_->setToolTip(logic_.clips.Lines()[row]);
    Refresh();
}

void PacketEditorWindow::ClickBrakeFile(int row)
{
    if (row < 0 || row >= brakeFiles_->count())
        return;
    // The path is the folder with its separator plus the item text, and choosing it drops the keys
    // of the previous file.
    logic_.ChooseBrakeFile(brakeFiles_->FolderWithSeparator() + brakeFiles_->item(row)->text());
    // Opening the file fires OpenComplete, which resets the slider to the new length.
    preview_->SetFileName(logic_.brakeFile);
    Refresh();
}

void PacketEditorWindow::ClickKey(int row)
{
    const double value = logic_.ClickKey(row);
    // Only a row inside the key list gets a tooltip; otherwise the previous one stays.
    if (row >= 0 && row < logic_.keys.size())
        keyList_->setToolTip(logic_.keys[row]);
    // A key beyond the slider's range widens it, so that the slider, the preview and the
    // key's time stay the same number.
    slider::SliderModel& slider = positionSlider_->Model();
    if (value > slider.Max())
        slider.SetMax(value);
    if (value < slider.Min())
        slider.SetMin(value);
    // The value is set after any widening, so it stays inside the slider's range.
    slider.SetValue(value);
    PlayPreviewAt(value);
    Refresh();
}

void PacketEditorWindow::Refresh()
{
    ShowLines(clipList_, logic_.clips.Lines(), logic_.clips.Changes().Take(), logic_.clips.Selected());
    // The key list is shown with the logic's selection, which may have moved after a sorted
    // reinsertion.
    ShowLines(keyList_, logic_.keys, logic_.keyChanges.Take(), logic_.selectedKey);
    SetBox(clipPathBox_, logic_.clipPath);
    SetBox(clipTitleBox_, logic_.clipTitle);
    // Rewriting the boxes from the fields keeps them in step after loads and clicks.
    SetBox(brakeFileBox_, logic_.brakeFile);
    SetBox(keyTitleBox_, logic_.keyTitle);
}

} // namespace ovantis
