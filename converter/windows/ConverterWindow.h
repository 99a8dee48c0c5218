#pragma once

#include "ConverterTexts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ovantis {
class FileList;
class FolderTree;
}

namespace ovantis::converter {

class ConverterSession;
class MessagePort;

// What both converter windows share: the prompt, the folder tree beside a file list that
// shows the folder chosen in the tree, and a button that goes on beside "Cancel".
class ConverterWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* Prompt() const { return prompt_; }
    FolderTree* FolderTreeView() const { return folderTree_; }
    FileList* Files() const { return fileList_; }
    QPushButton* GoOnButton() const { return goOnButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    ConverterWindow(ConverterSession& session, MessagePort& messages, TextId prompt, TextId goOn,
                    const QString& pattern, int listHeightTwips, QWidget* parent);
    virtual void OnGoOnClicked() = 0;
    // The chosen file's name, "" when none is chosen.
    QString ChosenFile() const;

    ConverterSession& session_;
    MessagePort& messages_;

private:
    QLabel* prompt_;
    FolderTree* folderTree_;
    FileList* fileList_;
    QPushButton* goOnButton_;
    QPushButton* cancelButton_;
};

} // namespace ovantis::converter
