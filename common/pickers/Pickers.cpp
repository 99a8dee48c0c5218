/*
 * Builds the modal open and save pickers on a shared window of a folder tree, a file list and two
 * buttons. Choosing a folder in the tree relists the files; "Ok" or a double click calls the
 * subclass's Confirm, which fills PickedFiles or PickedSaveName and remembers the folder before
 * the dialog is accepted. The remembered folder goes either to the settings file or to a
 * per-pattern table held for the process's run, as FolderMemory says.
 */
#include "Pickers.h"

#include "FileList.h"
#include "FolderTree.h"
#include "Notice.h"
#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

namespace ovantis {

// Results are handed back through these globals rather than return values; each Show function
// clears them before the picker runs.
QStringList PickedFiles;
QString PickedSaveName;

namespace {

// The folders the pickers of each pattern were last confirmed in, for pickers that keep
// their own (FolderMemory::OwnPattern).
QHash<QString, QString>& OwnFolders()
{
    // A function-local static, so the table is made on first use and shared by every picker in the
    // process.
    static QHash<QString, QString> folders;
    return folders;
}

} // namespace

QString StartFolder(const QString& settingsFile)
{
    const QString remembered = GetSetting(settings::kOpenFolder, settingsFile);
    // A remembered folder that has since been removed falls back to the home folder.
    return !remembered.isEmpty() && IsFolder(remembered) ? remembered : QDir::homePath();
}

PickerWindow::PickerWindow(const QString& pattern, QString settingsFile, QWidget* parent, FolderMemory memory)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , memory_(memory)
    , pattern_(pattern)
    , tree_(new FolderTree(this))
    , list_(new FileList(this))
    , ok_(new QPushButton(QStringLiteral("Ok"), this))
    , cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    setFixedSize(460, 330);
    tree_->setGeometry(8, 8, 220, 280);
    list_->setGeometry(236, 8, 216, 250);
    ok_->setGeometry(236, 294, 104, 28);
    cancel_->setGeometry(348, 294, 104, 28);
    list_->SetPattern(pattern);
    // A folder that cannot be read leaves the list unchanged; otherwise the first file becomes
    // current so that "Ok" works at once.
    connect(tree_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag != 0 || !list_->SetPath(path))
            return;
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    });
    // The per-pattern folder is used only while it still exists; otherwise the shared start folder
    // applies.
    const QString own = memory_ == FolderMemory::OwnPattern ? OwnFolders().value(pattern_) : QString();
    tree_->SetFolderPath(!own.isEmpty() && IsFolder(own) ? own : StartFolder(settingsFile_));
    // Any language value other than 1 selects the Russian texts.
    russian_ = ReadUiLanguage(settingsFile_) != 1;
    if (!russian_) {
        tree_->setToolTip(QStringLiteral("Select folder"));
        list_->setToolTip(QStringLiteral("Select file"));
    } else {
        cancel_->setText(QStringLiteral("Отмена"));
        tree_->setToolTip(QStringLiteral("Выберите папку"));
        list_->setToolTip(QStringLiteral("Выберите файл"));
    }
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (Confirm())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PickerWindow::RememberFolder() const
{
    if (memory_ == FolderMemory::OwnPattern)
        OwnFolders().insert(pattern_, list_->Path());
    else
        PutSetting(settings::kOpenFolder, list_->Path(), settingsFile_);
}

OpenPicker::OpenPicker(const QString& pattern, bool multiSelect, QString settingsFile, QWidget* parent, FolderMemory memory)
    : PickerWindow(pattern, std::move(settingsFile), parent, memory)
{
    // Single choice: the list itself never lets dragging or Shift select several.
    list_->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // A cancel leaves PickedFiles empty.
    connect(this, &QDialog::rejected, [] { PickedFiles.clear(); });
    // A double click chooses the file (the first click made it the current one).
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        if (Confirm())
            accept();
    });
}

bool OpenPicker::Confirm()
{
    const QListWidgetItem* current = list_->currentItem();
    // Nothing is chosen unless a current line exists and at least one line is selected.
    if (!current || current->text().isEmpty() || list_->selectedItems().isEmpty())
        return false;
    RememberFolder();
    PickedFiles.clear();
    // Paths are collected in list order, not in the order they were selected, and use the names as
    // the folder holds them.
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            PickedFiles << list_->FolderWithSeparator() + list_->NameAt(row);
    return true;
}

SavePicker::SavePicker(const QString& pattern, QString settingsFile, QWidget* parent, SaveAction save)
    : PickerWindow(pattern, std::move(settingsFile), parent)
    , save_(std::move(save))
    , name_(new QLineEdit(QStringLiteral("no name"), this))
{
    // Cleared so that a cancel leaves the name empty.
    PickedSaveName.clear();
    list_->setGeometry(236, 8, 216, 218);
    name_->setGeometry(236, 232, 216, 26);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = ReadableFileName(FileList::NameOf(item));
        // Only the last extension is dropped: "plan.v2.ovl" puts "plan.v2" into the box.
        const qsizetype dot = name.lastIndexOf(u'.');
        name_->setText(dot < 0 ? name : name.left(dot));
    });
    // A double click saves over the file: its name goes into the box, then "Ok".
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Emitting itemClicked runs the handler above, which puts the file's name into the box
        // before Confirm reads it.
        emit list_->itemClicked(item);
        if (Confirm())
            accept();
    });
}

bool SavePicker::Confirm()
{
    if (name_->text().isEmpty())
        return false;
    // The file goes into the folder the tree shows, or nowhere: when the list could not
    // show that folder, it still lists another one.
    const QString shown = tree_->FolderPath();
    // The tree and the list can disagree when the tree's folder could not be listed; QDir
    // comparison treats differently written paths to one folder as equal.
    if (shown.isEmpty() || list_->Path().isEmpty() || QDir(shown) != QDir(list_->Path())) {
        ShowNotice(this, (Russian() ? QStringLiteral("Не удаётся открыть папку %1. Выберите другую папку.")
                                    : QStringLiteral("Cannot open the folder %1. Choose another folder."))
                             .arg(ReadableFileName(QDir::toNativeSeparators(shown))));
        return false;
    }
    // The pattern's text after its first character is the extension: pattern "*.ovl", folder
    // "/home/u", name "plan" gives "/home/u/plan.ovl".
    const QString file = list_->FolderWithSeparator() + name_->text() + pattern_.mid(1);
    if (save_) {
        if (const int error = save_(file); error != 0) {
            ShowNotice(this, CannotSaveText(file, error, Russian()));
            // The list is read again so that it shows any file the failed write left behind.
            list_->SetPath(list_->Path()); // what the failed write left, as it is now
            return false;
        }
    }
    // The folder is remembered and the name set only after a successful write, or when no action
    // is given.
    RememberFolder();
    PickedSaveName = file;
    return true;
}

void ShowOpenPicker(const QString& pattern, bool multiSelect, const QString& settingsFile, FolderMemory memory)
{
    // Cleared before the picker shows, so a picker closed without confirming returns no files.
    PickedFiles.clear();
    OpenPicker picker(pattern, multiSelect, settingsFile, nullptr, memory);
    picker.exec();
}

void ShowSavePicker(const QString& pattern, const QString& settingsFile, const SaveAction& save)
{
    SavePicker picker(pattern, settingsFile, nullptr, save);
    picker.exec();
}

} // namespace ovantis
