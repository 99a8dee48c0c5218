/*
 * Declares the group editor dialog, which owns a GroupEditor by value and child widgets parented
 * to itself. Its accessors expose the logic, the widgets, the buttons keyed by EditorButton and
 * the current notice, so the dialog can be driven and checked from outside.
 */
#pragma once

#include "EditorWindowParts.h"
#include "GroupEditor.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include <map>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ovantis {

class FileList;
class FolderTree;

// The group editor's window ("Create group"): a thin view over GroupEditor.
class GroupEditorWindow : public QDialog {
    Q_OBJECT
public:
    GroupEditorWindow(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent = nullptr);
    ~GroupEditorWindow() override;

    GroupEditor& Logic() { return logic_; }
    FileList* PacketFiles() const { return packetFiles_; }
    QListWidget* EntryList() const { return entryList_; }
    QLineEdit* PathBox() const { return pathBox_; }
    QLineEdit* TitleBox() const { return titleBox_; }
    QLineEdit* PictureBox() const { return pictureBox_; }
    QPushButton* Button(EditorButton which) const;
    void ClickFile(int row);
    void ClickLine(int row);
    QMessageBox* Notice() const;

private:
    void Refresh();
    void Edited(bool accepted);
    void Tell(const QString& text);

    QString settingsFile_, programFolder_;
    // Set in the constructor from uiLanguage and used for the texts of later notices.
    bool russian_ = false;
    // The QPointer reads null once the message box is destroyed, which lets Tell open a new one.
    QPointer<QMessageBox> notice_;
    GroupEditor logic_;
    FolderTree* folderTree_;
    FileList* packetFiles_;
    QListWidget* entryList_;
    QLineEdit *pathBox_, *titleBox_, *pictureBox_;
    // Filled by the constructor; Button() reads it with at().
    std::map<EditorButton, QPushButton*> buttons_;
};

} // namespace ovantis
