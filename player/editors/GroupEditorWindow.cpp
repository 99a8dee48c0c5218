/*
 * Builds the group editor dialog and wires its widgets to a GroupEditor. The folder tree picks the
 * folder shown in the packet file list (*.ovl). Clicking a file or a list row, or typing in one of
 * the three boxes, calls into the logic, and each of these paths ends in Refresh. Refresh pushes
 * the logic's lines, pending changes, selection and three strings back into the view. A refused
 * edit raises a list-full notice through Tell, which keeps only one notice showing. Ok writes the
 * entries to the result file, and closing stores the shown folder as the open-folder setting.
 */
#include "GroupEditorWindow.h"

#include "EditorListView.h"
#include "EditorResult.h"

#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Notice.h"
#include "pickers/Pickers.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>


namespace ovantis {

using namespace editor_window;

GroupEditorWindow::GroupEditorWindow(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , folderTree_(new FolderTree(this))
    , packetFiles_(new FileList(this))
    , entryList_(new EditorListView(this))
    , pathBox_(new QLineEdit(this))
    , titleBox_(new QLineEdit(this))
    , pictureBox_(new QLineEdit(this))
{
    // A uiLanguage of 2 gives Russian captions; any other value gives English.
    const bool russian = uiLanguage == 2;
    russian_ = russian;
    setWindowTitle(Caption(russian, "Create group", "Создать группу"));
    setFixedSize(Px(4995), Px(6075));
    folderTree_->setGeometry(Place(120, 120, 2175, 2760));
    packetFiles_->setGeometry(Place(120, 3120, 2175, 2430));
    // Only files matching *.ovl are listed as packets.
    packetFiles_->SetPattern(QStringLiteral("*.ovl"));
    entryList_->setGeometry(Place(2400, 120, 2535, 2790));
    pictureBox_->setGeometry(Place(2760, 3120, 1815, 285));
    pathBox_->setGeometry(Place(2760, 3480, 2175, 285));
    titleBox_->setGeometry(Place(2760, 3840, 2175, 285));
    // Each button is created unfocused as default, sized to its caption and stored in buttons_
    // under its EditorButton so Button() can return it.
    const auto button = [&](EditorButton which, const char* english, const char* russianText, QRect place) {
        auto* b = new QPushButton(Caption(russian, english, russianText), this);
        NoDefault(b);
        b->setGeometry(place);
        FitCaption(b);
        buttons_[which] = b;
        return b;
    };
    connect(button(EditorButton::ChoosePicture, "...", "...", Place(4680, 3120, 255, 255)), &QPushButton::clicked, this, [this] {
        // Pictures lie elsewhere than packets: this picker keeps its own folder.
        ShowOpenPicker(QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.wmf;*.ico"), false, settingsFile_,
                       FolderMemory::OwnPattern);
        // An empty pick, as after a cancelled picker, changes nothing; only the first picked file
        // is used.
        if (!PickedFiles.isEmpty())
            Edited(logic_.EditPicture(PickedFiles.first()));
    });
    connect(button(EditorButton::MoveUp, "Move up", "Вверх", Place(2400, 4200, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.MoveUp(), Refresh(); });
    connect(button(EditorButton::MoveDown, "Move down", "Вниз", Place(3720, 4200, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.MoveDown(), Refresh(); });
    connect(button(EditorButton::Load, "Load group", "Загрузить", Place(2400, 4680, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovg"), false, settingsFile_);
        if (PickedFiles.isEmpty())
            return;
        logic_.LoadGroup(PickedFiles.first()); // a bad count leaves the list emptied
        Refresh();
    });
    connect(button(EditorButton::AddAll, "Add all", "Добавить все", Place(3720, 4680, 1215, 375)), &QPushButton::clicked, this, [this] {
        // Every name in the file list's current folder is offered; left is how many were refused.
        const int left = logic_.AddAll(packetFiles_->Path(), packetFiles_->Names());
        Refresh();
        // The notice reports the number of files that did not fit.
        if (left > 0)
            Tell(ListFullText(russian_, true, left));
    });
    connect(button(EditorButton::Remove, "Remove", "Удалить", Place(2400, 5160, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.Remove(), Refresh(); });
    connect(button(EditorButton::RemoveAll, "Remove all", "Удалить все", Place(3720, 5160, 1215, 375)), &QPushButton::clicked, this,
            [this] { logic_.entries.RemoveAll(), Refresh(); });
    connect(button(EditorButton::Ok, "Ok", "Ok", Place(600, 5640, 1215, 375)), &QPushButton::clicked, this, [this] {
        // Closes over a written result only; otherwise the list stays, and the message says why.
        if (!logic_.entries.IsEmpty()) {
            // When writing fails, the notice names the result file and the write error code, and
            // the dialog stays open.
            if (!logic_.SaveGroup(GroupEditorResultFile(settingsFile_))) {
                Tell(CannotHandOverText(russian_, GroupEditorResultFile(settingsFile_), WriteError()));
                return;
            }
            // EditorResult is set only after a successful write. An empty list accepts without
            // writing and leaves EditorResult unchanged.
            EditorResult = true;
        }
        accept();
    });
    // Cancel leaves EditorResult untouched.
    connect(button(EditorButton::Cancel, "Cancel", "Отмена", Place(1920, 5640, 1215, 375)), &QPushButton::clicked, this, &QDialog::reject);
    connect(button(EditorButton::Save, "Save group", "Сохранить", Place(3240, 5640, 1215, 375)), &QPushButton::clicked, this, [this] {
        ShowSavePicker(QStringLiteral("*.ovg"), settingsFile_,
                       [this](const QString& file) { return logic_.SaveGroup(file) ? 0 : WriteError(); });
    });

    connect(folderTree_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        // Only a flag of 0 changes the listed folder; other flag values are ignored.
        if (flag == 0)
            packetFiles_->SetPath(path);
    });
    // The clicked item is turned into a row so the same range-checked ClickFile handles it.
    connect(packetFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickFile(packetFiles_->row(item)); });
    // The list's current line, chosen by a click or by keys, is the line the editor works on.
    connect(entryList_, &QListWidget::currentRowChanged, this, [this](int row) { ClickLine(row); });
    // Every text change is passed to the logic, which rewrites the selected line, and Edited then
    // refreshes the view.
    connect(pathBox_, &QLineEdit::textChanged, this, [this](const QString& text) { Edited(logic_.EditPacketPath(text)); });
    connect(titleBox_, &QLineEdit::textChanged, this, [this](const QString& text) { Edited(logic_.EditTitle(text)); });
    connect(pictureBox_, &QLineEdit::textChanged, this, [this](const QString& text) { Edited(logic_.EditPicture(text)); });
    // finished fires on both accept and reject, so the folder is stored either way.
    connect(this, &QDialog::finished, this, [this] {
        if (!packetFiles_->Path().isEmpty()) // no folder was ever shown: the remembered one stays
            PutSetting(settings::kOpenFolder, packetFiles_->Path(), settingsFile_);
    });
    // The tree opens at StartFolder's result for this settings file.
    folderTree_->SetFolderPath(StartFolder(settingsFile_));
    CentreOnScreen(this);
}

GroupEditorWindow::~GroupEditorWindow() = default;

QMessageBox* GroupEditorWindow::Notice() const { return notice_; }

// at() throws std::out_of_range for a value that no button was made for.
QPushButton* GroupEditorWindow::Button(EditorButton which) const { return buttons_.at(which); }

void GroupEditorWindow::ClickFile(int row)
{
    // Rows outside the file list are ignored, since callers may pass any row.
    if (row < 0 || row >= packetFiles_->count())
        return;
    // The item's text is the file name and the list's current path is its folder.
    Edited(logic_.ClickFile(packetFiles_->Path(), packetFiles_->item(row)->text()));
}

void GroupEditorWindow::Edited(bool accepted)
{
    // Refresh runs even when the line was refused, so the boxes show the logic's current state.
    Refresh();
    if (!accepted)
        Tell(ListFullText(russian_, true, 0));
}

void GroupEditorWindow::Tell(const QString& text)
{
    // While a notice is showing, new texts are dropped, not queued.
    if (!notice_ || !notice_->isVisible()) // one message at a time
        notice_ = ShowNotice(this, text);
}

void GroupEditorWindow::ClickLine(int row)
{
    logic_.ClickLine(row);
    // The tooltip shows the full line only for a valid row; otherwise it keeps its previous text.
    if (row >= 0 && row < logic_.entries.Lines().size())
        entryList_->setToolTip(logic_.entries.Lines()[row]);
    Refresh();
}

void GroupEditorWindow::Refresh()
{
    // Take() empties the pending changes, so each change is handed to the view exactly once.
    ShowLines(entryList_, logic_.entries.Lines(), logic_.entries.Changes().Take(), logic_.entries.Selected());
    SetBox(pathBox_, logic_.packetPath);
    SetBox(titleBox_, logic_.title);
    SetBox(pictureBox_, logic_.picture);
}

} // namespace ovantis
