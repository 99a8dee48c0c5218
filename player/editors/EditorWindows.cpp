/*
 * Builds the group editor Form6 and the packet editor Form5, whose packet page lists media files
 * and whose brake page sets time keys in one media file with a preview. Each dialog places its
 * controls in twips, connects every button, list click and box edit to logic_, and follows each
 * change with Refresh, which redraws the lists and copies the logic's texts into the boxes with
 * signals blocked. Ok writes temp.ovg or temp.ovl into the program folder and sets EditorResult on
 * success; Cancel writes nothing. On finishing, each dialog stores a file list's folder in the
 * settings file, where its trees start next time.
 */
#include "EditorWindows.h"

#include "EditorResult.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Pickers.h"
#include "platform/WindowPlacement.h"
#include "playlist/OpeningFiles.h"
#include "profile/Profile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ovantis {

// Set by either dialog's Ok when its temp file was written; it is never reset here.
bool EditorResult = false;

namespace {

// Positions are given in twips and converted to pixels.
constexpr int Px(int twips) { return TwipsToPixels(twips); }
constexpr QRect Place(int left, int top, int width, int height) { return TwipsRect(left, top, width, height); }

// Rebuilds the whole list with signals blocked, so that Refresh does not re-enter the row
// handlers, and sets the current row to the logic's selection.
void ShowLines(QListWidget* list, const QStringList& lines, int selected)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(lines);
    list->setCurrentRow(selected);
}

// Blocking textChanged matters: each box's handler calls Refresh, which calls SetBox again, so an
// unblocked set would loop back into the logic.
void SetBox(QLineEdit* box, const QString& text)
{
    const QSignalBlocker blocker(box);
    if (box->text() != text)
        box->setText(text);
}

// Texts are read as UTF-8, which the Russian literals need.
QString Caption(bool russian, const char* english, const char* russianText)
{
    return russian ? QString::fromUtf8(russianText) : QString::fromUtf8(english);
}

} // namespace

// ---------------------------------------------------------------- group editor

Form6::Form6(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , tree_(new FolderTree(this))
    , file1_(new FileList(this))
    , list1_(new QListWidget(this))
    , text1_(new QLineEdit(this))
    , text2_(new QLineEdit(this))
    , text3_(new QLineEdit(this))
{
    // Only language setting 2 gives Russian captions.
    const bool russian = uiLanguage == 2;
    setWindowTitle(Caption(russian, "Create group", "Создать группу"));
    setFixedSize(Px(4995), Px(6075));
    tree_->setGeometry(Place(120, 120, 2175, 2760));
    file1_->setGeometry(Place(120, 3120, 2175, 2430));
    // The group is assembled from packet files, so the file list shows only *.ovl.
    file1_->SetPattern(QStringLiteral("*.ovl"));
    list1_->setGeometry(Place(2400, 120, 2535, 2790));
    text3_->setGeometry(Place(2760, 3120, 1815, 285));
    text1_->setGeometry(Place(2760, 3480, 2175, 285));
    text2_->setGeometry(Place(2760, 3840, 2175, 285));
    // Each button is filed under its number in buttons_, which Button() reads; the numbers, not
    // the creation order, identify the buttons.
    const auto button = [&](int number, const char* english, const char* russianText, QRect place) {
        auto* b = new QPushButton(Caption(russian, english, russianText), this);
        b->setGeometry(place);
        buttons_[number] = b;
        return b;
    };
    // The picture picker uses only the first chosen file; a cancelled pick changes nothing.
    connect(button(7, "...", "...", Place(4680, 3120, 255, 255)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.wmf;*.ico"), false, settingsFile_);
        if (!PickedFiles.isEmpty()) {
            logic_.EditText3(PickedFiles.first());
            Refresh();
        }
    });
    // The comma operator runs the move and then Refresh.
    connect(button(9, "Move up", "Вверх", Place(2400, 4200, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.MoveUp(), Refresh(); });
    connect(button(10, "Move down", "Вниз", Place(3720, 4200, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.MoveDown(), Refresh(); });
    // The view refreshes only when LoadGroup reports success.
    connect(button(3, "Load group", "Загрузить", Place(2400, 4680, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovg"), false, settingsFile_);
        if (!PickedFiles.isEmpty() && logic_.LoadGroup(PickedFiles.first()))
            Refresh();
    });
    // Adds every file listed for the file list's current folder.
    connect(button(8, "Add all", "Добавить все", Place(3720, 4680, 1215, 375)), &QPushButton::clicked, this, [this] {
        logic_.AddAll(file1_->Path(), file1_->Names());
        Refresh();
    });
    connect(button(5, "Remove", "Удалить", Place(2400, 5160, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.Remove(), Refresh(); });
    connect(button(6, "Remove all", "Удалить все", Place(3720, 5160, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.RemoveAll(), Refresh(); });
    // The temp file is written only for a non-empty list, and EditorResult is set only when that
    // save succeeds, but the dialog is accepted either way.
    connect(button(1, "Ok", "Ok", Place(600, 5640, 1215, 375)), &QPushButton::clicked, this, [this] {
        if (!logic_.entries.IsEmpty() && logic_.SaveGroup(programFolder_ + QStringLiteral("temp.ovg")))
            EditorResult = true;
        accept();
    });
    connect(button(2, "Cancel", "Отмена", Place(1920, 5640, 1215, 375)), &QPushButton::clicked, this, &QDialog::reject);
    // Saving under a chosen name leaves EditorResult untouched and keeps the dialog open.
    connect(button(4, "Save group", "Сохранить", Place(3240, 5640, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowSavePicker(QStringLiteral("*.ovg"), settingsFile_);
        if (!PickedSaveName.isEmpty())
            logic_.SaveGroup(PickedSaveName);
    });

    // The file list follows the tree only when the tree reports a zero flag.
    connect(tree_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag == 0)
            file1_->SetPath(path);
    });
    // The clicked item's row goes to ClickFile, which checks its range.
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickFile(file1_->row(item)); });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickLine(list1_->row(item)); });
    // Each edit goes to logic_ and then to Refresh; SetBox's blocker keeps that Refresh from
    // raising textChanged again.
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText1(text), Refresh(); });
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText2(text), Refresh(); });
    connect(text3_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText3(text), Refresh(); });
    // On accept and reject alike, the file list's folder is saved under save/open, the key the
    // constructor reads below.
    connect(this, &QDialog::finished, this, [this] { PutProfileString(u"save", u"open", file1_->Path(), settingsFile_); });
    tree_->SetFolderPath(GetProfileString(u"save", u"open", settingsFile_));
    CentreOnScreen(this);
}

Form6::~Form6() = default;

// 1 and 2 give their boxes; any other number gives text3_.
QLineEdit* Form6::Text(int number) const { return number == 1 ? text1_ : number == 2 ? text2_ : text3_; }
QPushButton* Form6::Button(int number) const { return buttons_.at(number); }

void Form6::ClickFile(int row)
{
    if (row < 0 || row >= file1_->count())
        return;
    logic_.ClickFile(file1_->Path(), file1_->item(row)->text());
    Refresh();
}

void Form6::ClickLine(int row)
{
    logic_.ClickLine(row);
    // The tooltip shows the clicked line in full; an out-of-range row keeps the previous tooltip.
    if (row >= 0 && row < logic_.entries.Lines().size())
        list1_->setToolTip(logic_.entries.Lines()[row]);
    Refresh();
}

void Form6::Refresh()
{
    // The list is rebuilt from the logic, and the three boxes take the logic's texts.
    ShowLines(list1_, logic_.entries.Lines(), logic_.entries.Selected());
    SetBox(text1_, logic_.text1);
    SetBox(text2_, logic_.text2);
    SetBox(text3_, logic_.text3);
}

// ---------------------------------------------------------------- packet editor

Form5::Form5(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , preview_(std::make_unique<MediaComponent>(nullptr, MediaComponent::Sinks{{}, QStringLiteral("fakesink sync=true")}))
{
    const bool russian = uiLanguage == 2;
    setWindowTitle(Caption(russian, "Create packet", "Создать пакет"));
    setFixedSize(Px(5055), Px(6915));
    option1_ = new QRadioButton(Caption(russian, "Packet", "Пакет"), this);
    option1_->setGeometry(Place(120, 120, 2175, 255));
    // The packet option starts checked, matching the ShowBrakePage(false) call at the end.
    option1_->setChecked(true);
    option2_ = new QRadioButton(Caption(russian, "Brake", "Разбивку"), this);
    option2_->setGeometry(Place(2400, 120, 2175, 255));
    // Both frames share one rectangle; ShowBrakePage keeps only one of them visible.
    auto* frame1 = new QGroupBox(Caption(russian, "Packet", "Пакет"), this);
    frame1->setGeometry(Place(0, 480, 5055, 5895));
    auto* frame5 = new QGroupBox(Caption(russian, "Brake", "Разбивку"), this);
    frame5->setGeometry(Place(0, 480, 5055, 5895));
    frame1_ = frame1;
    frame5_ = frame5;

    // Both file lists use the media pattern built from the settings file.
    const QString pattern = BuildMediaPattern(settingsFile_);
    // Packet page: its controls are children of Frame1, placed by client coordinates.
    const auto onPage = [](QWidget* page, QWidget* control, QRect client) {
        control->setParent(page);
        control->setGeometry(client.translated(0, -Px(480)));
        return control;
    };
    tree1_ = new FolderTree;
    onPage(frame1, tree1_, Place(120, 720, 2175, 2760));
    file1_ = new FileList;
    onPage(frame1, file1_, Place(120, 3720, 2175, 2430));
    file1_->SetPattern(pattern);
    list1_ = new QListWidget;
    onPage(frame1, list1_, Place(2400, 720, 2535, 3180));
    text1_ = new QLineEdit;
    onPage(frame1, text1_, Place(2760, 4080, 2175, 285));
    text2_ = new QLineEdit;
    onPage(frame1, text2_, Place(2760, 4440, 2175, 285));
    // With no page the button belongs to the dialog itself and keeps window coordinates.
    const auto button = [&](QWidget* page, int number, const char* english, const char* russianText, QRect place) {
        auto* b = new QPushButton(Caption(russian, english, russianText));
        if (page)
            onPage(page, b, place);
        else {
            b->setParent(this);
            b->setGeometry(place);
        }
        buttons_[number] = b;
        return b;
    };
    connect(button(frame1, 9, "Move up", "Вверх", Place(2400, 4800, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.MoveUp(), Refresh(); });
    connect(button(frame1, 10, "Move down", "Вниз", Place(3720, 4800, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.MoveDown(), Refresh(); });
    // As with groups, the view refreshes only after a successful load.
    connect(button(frame1, 3, "Load packet", "Загрузить", Place(2400, 5280, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovl"), false, settingsFile_);
        if (!PickedFiles.isEmpty() && logic_.LoadPacket(PickedFiles.first()))
            Refresh();
    });
    connect(button(frame1, 8, "Add all", "Добавить все", Place(3720, 5280, 1215, 375)), &QPushButton::clicked, this, [this] {
        logic_.AddAll(file1_->Path(), file1_->Names());
        Refresh();
    });
    connect(button(frame1, 5, "Remove", "Удалить", Place(2400, 5760, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.Remove(), Refresh(); });
    connect(button(frame1, 6, "Remove all", "Удалить все", Place(3720, 5760, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.clips.RemoveAll(), Refresh(); });

    // Brake page.
    tree2_ = new FolderTree;
    onPage(frame5, tree2_, Place(120, 720, 2175, 2760));
    file2_ = new FileList;
    onPage(frame5, file2_, Place(120, 3720, 2175, 2430));
    file2_->SetPattern(pattern);
    list2_ = new QListWidget;
    onPage(frame5, list2_, Place(2400, 720, 2535, 3180));
    // The slider's range is set to the opened file's length in the OpenComplete handler below.
    slider1_ = new slider::TrackSlider;
    onPage(frame5, slider1_, Place(2400, 4080, 2535, 375));
    // label1_ shows the last played position and label2_ the file's length; these texts are only
    // placeholders until then.
    label1_ = new QLabel(QStringLiteral("000000.000"));
    onPage(frame5, label1_, Place(2400, 4440, 975, 255));
    label2_ = new QLabel(QStringLiteral("000000.00"));
    onPage(frame5, label2_, Place(4080, 4440, 855, 255));
    text4_ = new QLineEdit;
    onPage(frame5, text4_, Place(2760, 4680, 2175, 285));
    text3_ = new QLineEdit;
    onPage(frame5, text3_, Place(2760, 6000, 2175, 285));
    // The slider's stored value is handed to the logic before AddKey runs.
    connect(button(frame5, 15, "Add key", "Добавить", Place(2400, 5040, 1215, 375)), &QPushButton::clicked, this, [this] {
        logic_.sliderValue = slider1_->Model().StoredValue();
        logic_.AddKey();
        Refresh();
    });
    connect(button(frame5, 11, "Remove key", "Удалить", Place(3720, 5040, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.RemoveKey(), Refresh(); });
    // After a load the preview opens whatever file the logic put in text3.
    connect(button(frame5, 7, "Load brake", "Загрузить", Place(3000, 5520, 1335, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovl"), false, settingsFile_);
        if (PickedFiles.isEmpty())
            return;
        logic_.LoadBrake(PickedFiles.first());
        preview_->SetFileName(logic_.text3);
        Refresh();
    });

    // The buttons under both pages: brake mode shows its own "Ok" and save over packet mode's.
    connect(button(nullptr, 1, "Ok", "Ok", Place(480, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        if (!logic_.clips.IsEmpty() && logic_.SavePacket(programFolder_ + QStringLiteral("temp.ovl")))
            EditorResult = true;
        accept();
    });
    // Brake Ok shares the packet Ok's place, and ShowBrakePage shows one of the two. The media
    // file passed to SaveBrake is the brake list's folder plus its current file's name, or the
    // bare folder when no file is current.
    connect(button(nullptr, 12, "Ok", "Ok", Place(480, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        const QListWidgetItem* chosen = file2_->currentItem();
        const QString file1 = file2_->FolderWithSeparator() + (chosen ? chosen->text() : QString());
        // Nothing is written without at least one key.
        if (!logic_.keys.isEmpty() && logic_.SaveBrake(programFolder_ + QStringLiteral("temp.ovl"), file1))
            EditorResult = true;
        accept();
    });
    connect(button(nullptr, 2, "Cancel", "Отмена", Place(1800, 6480, 1215, 375)), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(button(nullptr, 4, "Save packet", "Сохранить", Place(3120, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowSavePicker(QStringLiteral("*.ovl"), settingsFile_);
        if (!PickedSaveName.isEmpty())
            logic_.SavePacket(PickedSaveName);
    });
    // Saving a brake under a chosen name uses the same media file as the brake Ok.
    connect(button(nullptr, 16, "Save brake", "Сохранить", Place(3120, 6480, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowSavePicker(QStringLiteral("*.ovl"), settingsFile_);
        if (PickedSaveName.isEmpty())
            return;
        const QListWidgetItem* chosen = file2_->currentItem();
        logic_.SaveBrake(PickedSaveName, file2_->FolderWithSeparator() + (chosen ? chosen->text() : QString()));
    });

    connect(option1_, &QRadioButton::clicked, this, [this] { ShowBrakePage(false); });
    connect(option2_, &QRadioButton::clicked, this, [this] { ShowBrakePage(true); });
    // Each tree drives its own file list, again only for a zero flag.
    connect(tree1_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag == 0)
            file1_->SetPath(path);
    });
    connect(tree2_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag == 0)
            file2_->SetPath(path);
    });
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickFile(file1_->row(item)); });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickLine(list1_->row(item)); });
    // Brake-page clicks pick the media file and a key rather than packet lines.
    connect(file2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickBrakeFile(file2_->row(item)); });
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickKey(list2_->row(item)); });
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText1(text), Refresh(); });
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText2(text), Refresh(); });
    connect(text4_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.EditText4(text), Refresh(); });
    // text3 edits are stored without a Refresh; the preview reopens only when a brake file is
    // clicked or loaded.
    connect(text3_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.text3 = text; });
    // Once a file opens, its length from SelectionEnd becomes the label and the slider's maximum,
    // and the slider returns to 0; a length of 0 or less leaves the old maximum.
    connect(preview_.get(), &MediaComponent::OpenComplete, this, [this] {
        const double length = preview_->SelectionEnd();
        label2_->setText(NumberToText(length));
        slider1_->Model().SetValue(0);
        if (length > 0)
            slider1_->Model().SetMax(length);
    });
    // Releasing the slider plays from its stored value and tells the logic where it stopped.
    connect(slider1_, &slider::TrackSlider::MouseUp, this, [this](std::int16_t&, std::int16_t&, float&, float&) {
        const double value = slider1_->Model().StoredValue();
        PlayPreviewAt(value);
        logic_.SliderReleased(value);
        Refresh();
    });
    // Closing the dialog gives the preview an empty file name and remembers only the packet page's
    // folder.
    connect(this, &QDialog::finished, this, [this] {
        preview_->SetFileName(QString());
        PutProfileString(u"save", u"open", file1_->Path(), settingsFile_);
    });

    // Both trees open at the same remembered folder.
    const QString remembered = GetProfileString(u"save", u"open", settingsFile_);
    tree1_->SetFolderPath(remembered);
    tree2_->SetFolderPath(remembered);
    // Needed here: the four bottom buttons sit at two shared spots, so brake mode's pair must be
    // hidden before the dialog shows.
    ShowBrakePage(false);
    CentreOnScreen(this);
}

Form5::~Form5() = default;

// Any number other than 1 to 3 gives text4_.
QLineEdit* Form5::Text(int number) const
{
    switch (number) {
    case 1: return text1_;
    case 2: return text2_;
    case 3: return text3_;
    default: return text4_;
    }
}

QPushButton* Form5::Button(int number) const { return buttons_.at(number); }
// 1 gives the packet option; any other number gives the brake option.
QRadioButton* Form5::Option(int number) const { return number == 1 ? option1_ : option2_; }

// Swaps the frames and the buttons that share a place: Ok 1 and Save 4 for packets, Ok 12 and Save
// 16 for brakes.
void Form5::ShowBrakePage(bool brake)
{
    frame1_->setVisible(!brake);
    frame5_->setVisible(brake);
    buttons_[1]->setVisible(!brake);
    buttons_[4]->setVisible(!brake);
    buttons_[12]->setVisible(brake);
    buttons_[16]->setVisible(brake);
}

// Stops before seeking so playback restarts from the new position, then shows that position in
// label1_.
void Form5::PlayPreviewAt(double seconds)
{
    preview_->Stop();
    preview_->SetCurrentPosition(seconds);
    preview_->Run();
    label1_->setText(NumberToText(seconds));
}

void Form5::ClickFile(int row)
{
    if (row < 0 || row >= file1_->count())
        return;
    logic_.ClickFile(file1_->Path(), file1_->item(row)->text());
    Refresh();
}

void Form5::ClickLine(int row)
{
    logic_.ClickLine(row);
    if (row >= 0 && row < logic_.clips.Lines().size())
        list1_->setToolTip(logic_.clips.Lines()[row]);
    Refresh();
}

void Form5::ClickBrakeFile(int row)
{
    if (row < 0 || row >= file2_->count())
        return;
    // The logic gets the full path, and the preview opens the path the logic stores in text3.
    logic_.ChooseBrakeFile(file2_->FolderWithSeparator() + file2_->item(row)->text());
    preview_->SetFileName(logic_.text3);
    Refresh();
}

void Form5::ClickKey(int row)
{
    // The slider is held within its maximum while the preview still seeks to the key's own time: a
    // key at 300 with a maximum of 240 sets the slider to 240 and plays from 300.
    const double value = logic_.ClickKey(row);
    if (row >= 0 && row < logic_.keys.size())
        list2_->setToolTip(logic_.keys[row]);
    slider1_->Model().SetValue(std::min(value, slider1_->Model().Max()));
    PlayPreviewAt(value);
    Refresh();
}

void Form5::Refresh()
{
    // Both lists are rebuilt, and all four boxes take the logic's texts.
    ShowLines(list1_, logic_.clips.Lines(), logic_.clips.Selected());
    ShowLines(list2_, logic_.keys, logic_.selectedKey);
    SetBox(text1_, logic_.text1);
    SetBox(text2_, logic_.text2);
    SetBox(text3_, logic_.text3);
    SetBox(text4_, logic_.text4);
}

} // namespace ovantis
