#pragma once

#include "EditorWindowParts.h"
#include "PacketEditor.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ovantis {

class FileList;
class FolderTree;
class MediaComponent;
namespace slider {
class TrackSlider;
}

// The packet editor's window ("Create packet"), packet and brake pages: a thin view over
// PacketEditor, with a preview of the brake file.
class PacketEditorWindow : public QDialog {
    Q_OBJECT
public:
    PacketEditorWindow(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent = nullptr);
    ~PacketEditorWindow() override;

    PacketEditor& Logic() { return logic_; }
    FileList* ClipFiles() const { return clipFiles_; }
    FileList* BrakeFiles() const { return brakeFiles_; }
    QListWidget* ClipList() const { return clipList_; }
    QListWidget* KeyList() const { return keyList_; }
    QLineEdit* ClipPathBox() const { return clipPathBox_; }
    QLineEdit* ClipTitleBox() const { return clipTitleBox_; }
    QLineEdit* BrakeFileBox() const { return brakeFileBox_; }
    QLineEdit* KeyTitleBox() const { return keyTitleBox_; }
    QPushButton* Button(EditorButton which) const;
    QRadioButton* PacketOption() const { return packetOption_; }
    QRadioButton* BrakeOption() const { return brakeOption_; }
    slider::TrackSlider* PositionSlider() const { return positionSlider_; }
    MediaComponent& Preview() { return *preview_; }
    void ClickFile(int row);
    void ClickLine(int row);
    void ClickBrakeFile(int row);
    void ClickKey(int row);
    // The message the editor shows, if any.
    QMessageBox* Notice() const;

private:
    void Refresh();
    // After an edit: shows it, or says that the full list refused it.
    void Edited(bool accepted);
    void Tell(const QString& text);
    // After writing the temporary packet: sets the result, or says why it failed.
    bool HandOver(bool written);
    // What plain readers list for a brake packet: the brake page's folder and file.
    QString BrakeFile1() const;
    void ShowBrakePage(bool brake);
    void PlayPreviewAt(double seconds);

    QString settingsFile_, programFolder_;
    bool russian_ = false;
    QPointer<QMessageBox> notice_;
    PacketEditor logic_;
    std::unique_ptr<MediaComponent> preview_;
    FolderTree *clipFolders_, *brakeFolders_;
    FileList *clipFiles_, *brakeFiles_;
    QListWidget *clipList_, *keyList_;
    QLineEdit *clipPathBox_, *clipTitleBox_, *brakeFileBox_, *keyTitleBox_;
    QLabel *positionLabel_, *lengthLabel_;
    QWidget *packetPage_, *brakePage_;
    QRadioButton *packetOption_, *brakeOption_;
    slider::TrackSlider* positionSlider_;
    std::map<EditorButton, QPushButton*> buttons_;
};

} // namespace ovantis
