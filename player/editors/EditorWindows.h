/*
 * Declares two dialogs, Form6 for groups and Form5 for packets. Each holds its editor logic by
 * value and hands it out through Logic(), together with accessors for its child widgets, so the
 * logic can be driven and the widgets read from outside the dialog. The public Click methods take
 * a row of a file list or of the entry list. Form5 also owns a MediaComponent for previewing brake
 * files, and it declares a switch between its packet and brake pages.
 */
#pragma once

#include "GroupEditor.h"
#include "PacketEditor.h"

#include <QDialog>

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

// The group editor's window ("Create group"): a thin view over GroupEditor.
class Form6 : public QDialog {
    Q_OBJECT
public:
    // The settings file and program folder are taken by value; uiLanguage is an integer language
    // code.
    Form6(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent = nullptr);
    ~Form6() override;

    // Returns the dialog's own GroupEditor, so changes made through it act on the same state the
    // window shows.
    GroupEditor& Logic() { return logic_; }
    FileList* File1() const { return file1_; }
    QListWidget* List1() const { return list1_; }
    QLineEdit* Text(int number) const;
    QPushButton* Button(int number) const;
    void ClickFile(int row);
    void ClickLine(int row);

private:
    void Refresh();

    QString settingsFile_, programFolder_;
    GroupEditor logic_;
    FolderTree* tree_;
    FileList* file1_;
    QListWidget* list1_;
    QLineEdit *text1_, *text2_, *text3_;
    // Buttons are looked up by their number through Button(int).
    std::map<int, QPushButton*> buttons_;
};

// The packet editor's window ("Create packet"), packet and brake pages: a thin view over
// PacketEditor, with a preview of the brake file.
class Form5 : public QDialog {
    Q_OBJECT
public:
    Form5(QString settingsFile, QString programFolder, int uiLanguage, QWidget* parent = nullptr);
    ~Form5() override;

    PacketEditor& Logic() { return logic_; }
    // Only 1 selects the first list; every other number, including 0 or 3, yields file2_.
    FileList* File(int number) const { return number == 1 ? file1_ : file2_; }
    // Same rule as File: 1 gives list1_, any other number gives list2_.
    QListWidget* List(int number) const { return number == 1 ? list1_ : list2_; }
    QLineEdit* Text(int number) const;
    QPushButton* Button(int number) const;
    QRadioButton* Option(int number) const;
    slider::TrackSlider* Slider1() const { return slider1_; }
    // Dereferences preview_, so it requires preview_ to hold a component.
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
    // The preview component is owned by the window and is destroyed with it.
    std::unique_ptr<MediaComponent> preview_;
    FolderTree *tree1_, *tree2_;
    FileList *file1_, *file2_;
    QListWidget *list1_, *list2_;
    QLineEdit *text1_, *text2_, *text3_, *text4_;
    QLabel *label1_, *label2_;
    QWidget *frame1_, *frame5_;
    QRadioButton *option1_, *option2_;
    slider::TrackSlider* slider1_;
    std::map<int, QPushButton*> buttons_;
};

} // namespace ovantis
