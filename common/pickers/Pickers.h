#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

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

// Shows the open picker (one file, or several) and the save picker modally; both start
// in the folder remembered as [save] open of `settingsFile` and remember the folder they
// were confirmed in.
void ShowOpenPicker(const QString& pattern, bool multiSelect, const QString& settingsFile);
void ShowSavePicker(const QString& pattern, const QString& settingsFile);

// The part both pickers share: a folder tree beside a file list, "Ok" and "Cancel", the
// remembered folder and the texts of both languages.
class PickerWindow : public QDialog {
    Q_OBJECT
public:
    PickerWindow(const QString& pattern, QString settingsFile, QWidget* parent = nullptr);

    FolderTree* FolderTreeView() const { return tree_; }
    FileList* Files() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // "Ok": whether the picker accepted and may close.
    virtual bool Confirm() = 0;
    void RememberFolder() const;

    QString settingsFile_;
    FolderTree* tree_;
    FileList* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The open picker: one or several existing files.
class OpenPicker : public PickerWindow {
    Q_OBJECT
public:
    OpenPicker(const QString& pattern, bool multiSelect, QString settingsFile, QWidget* parent = nullptr);

protected:
    bool Confirm() override;
};

// The save picker: a folder and a name typed without its extension.
class SavePicker : public PickerWindow {
    Q_OBJECT
public:
    SavePicker(const QString& pattern, QString settingsFile, QWidget* parent = nullptr);
    QLineEdit* NameBox() const { return name_; }

protected:
    bool Confirm() override;

private:
    QString pattern_;
    QLineEdit* name_;
};

} // namespace ovantis
