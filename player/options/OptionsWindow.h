/*
 * Declares the options dialog: it owns its settings path, the type associations and the
 * PlayerOptions logic it reads from and hands its choices to. It holds raw pointers to child
 * widgets that Qt deletes with their parents. The accessors hand those widgets out; the slots are
 * private and are wired in the constructor.
 */
#pragma once

#include "PlayerOptions.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ovantis {

class PictureButton;

// The options window: three pages (playing, program, file types) chosen by picture
// buttons on the left, "Ok" and "Cancel" below them. Opened modally from the main window.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    // Indexes pages_ and pageButtons_, whose three slots match; the constructor loops from
    // PlayingPage to FilePage, so new pages go between them in order.
    enum Page { PlayingPage, ProgramPage, FilePage };

    OptionsWindow(QString settingsFile, QString programFolder, QString iconFolder, int uiLanguage,
                  QWidget* parent = nullptr);
    ~OptionsWindow() override;

    int VisiblePage() const { return visiblePage_; }
    QWidget* PageWidget(int page) const { return pages_[page]; }
    PictureButton* PageButton(int page) const { return pageButtons_[page]; }
    PictureButton* OkButton() const { return okButton_; }
    PictureButton* CancelButton() const { return cancelButton_; }
    QCheckBox* SwitchBox(QStringView key) const;
    QListWidget* TypeList() const { return typeList_; }
    QLineEdit* ExtensionBox() const { return extensionBox_; }
    QPushButton* AddButton() const { return addButton_; }
    QPushButton* RemoveButton() const { return removeButton_; }
    QPushButton* SelectIconButton() const { return selectIconButton_; }
    QPushButton* DefaultIconButton() const { return defaultIconButton_; }
    QLabel* TypeIcon() const { return typeIcon_; }

private:
    void ShowPage(int page);
    void OnTypeListClick();
    void OnStartWithSessionGate(bool on);
    void OnAdd();
    void OnRemoveSelected();
    void OnSelectIcon();
    void OnDefaultIcon();
    void OnOk();
    void ShowTypeList();
    void AddTypeLine(const QString& extension, bool ticked);
    // The list's ticks into the logic: which types go to the player.
    void TakeSelection();

    QString settingsFile_;
    // Must stay between settingsFile_ and logic_: logic_ is built from both.
    TypeAssociations desktop_;
    PlayerOptions logic_;
    // Must name the page shown; ShowPage hides it before showing another.
    int visiblePage_ = PlayingPage;
    std::array<QWidget*, 3> pages_{};
    std::array<PictureButton*, 3> pageButtons_{};
    PictureButton* okButton_;
    PictureButton* cancelButton_;
    // One box per kOptionSwitches entry, by index.
    std::array<QCheckBox*, 9> switchBoxes_{};
    QListWidget* typeList_;
    QLineEdit* extensionBox_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QLabel* typeIcon_;
    QPushButton* selectIconButton_;
    QPushButton* defaultIconButton_;
};

} // namespace ovantis
