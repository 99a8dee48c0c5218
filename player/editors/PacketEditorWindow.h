#pragma once

#include "EditorWindowParts.h"
#include "PacketEditor.h"

#include <QDialog>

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

private:
    void Refresh();
    void ShowBrakePage(bool brake);
    void PlayPreviewAt(double seconds);

    QString settingsFile_, programFolder_;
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
