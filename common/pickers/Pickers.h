#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;

namespace ovantis {

class FileList;
class FolderTree;

// What the pickers returned last: the full paths chosen in the open picker, in list order
// (empty after a cancel), and the full name chosen in the save picker ("" after a cancel).
extern QStringList PickedFiles;
extern QString PickedSaveName;

// The folder the pickers and editors' trees open at: [save] open of `settingsFile`, or
// the user's home folder when none is remembered or it is gone.
QString StartFolder(const QString& settingsFile);

// Which folder a picker starts in and remembers.
enum class FolderMemory {
    Shared,    // [save] open of the settings file, shared by the packet and group pickers
    OwnPattern // the folder where a picker of the same pattern was last confirmed in this
               // run (pictures, icons), else [save] open; [save] open is left as it is
};

// Writes the chosen file while the save picker is still open; returns 0 when it is
// written, else an errno value that says why not.
using SaveAction = std::function<int(const QString& file)>;

// Shows the open picker (one file, or several) and the save picker modally; both start
// in the folder remembered as [save] open of `settingsFile` and remember the folder they
// were confirmed in. With a `save` action the save picker writes the file itself and
// stays open, with a message, when that fails, so that the user may choose another
// folder or name; PickedSaveName is then set only for a file that was written.
void ShowOpenPicker(const QString& pattern, bool multiSelect, const QString& settingsFile,
                    FolderMemory memory = FolderMemory::Shared);
void ShowSavePicker(const QString& pattern, const QString& settingsFile, const SaveAction& save = {});

// The part both pickers share: a folder tree beside a file list, "Ok" and "Cancel", the
// remembered folder and the texts of both languages.
class PickerWindow : public QDialog {
    Q_OBJECT
public:
    PickerWindow(const QString& pattern, QString settingsFile, QWidget* parent = nullptr,
                 FolderMemory memory = FolderMemory::Shared);

    FolderTree* FolderTreeView() const { return tree_; }
    FileList* Files() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // "Ok": whether the picker accepted and may close.
    virtual bool Confirm() = 0;
    void RememberFolder() const;
    bool Russian() const { return russian_; }

    QString settingsFile_;
    FolderMemory memory_;
    QString pattern_;
    bool russian_ = false;
    FolderTree* tree_;
    FileList* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The open picker: one or several existing files.
class OpenPicker : public PickerWindow {
    Q_OBJECT
public:
    OpenPicker(const QString& pattern, bool multiSelect, QString settingsFile, QWidget* parent = nullptr,
               FolderMemory memory = FolderMemory::Shared);

protected:
    bool Confirm() override;
};

// The save picker: a folder and a name typed without its extension.
class SavePicker : public PickerWindow {
    Q_OBJECT
public:
    SavePicker(const QString& pattern, QString settingsFile, QWidget* parent = nullptr, SaveAction save = {});
    QLineEdit* NameBox() const { return name_; }

protected:
    bool Confirm() override;

private:
    SaveAction save_;
    QLineEdit* name_;
};

} // namespace ovantis
