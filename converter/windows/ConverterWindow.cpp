/*
 * Builds the layout both converter windows share: a prompt across the top, the folder tree on the
 * left, and on the right the file list, filtered by the window's pattern and showing the tree's
 * folder, above the go-on and cancel buttons. Positions are given in twips and turned into pixels;
 * only the list's height differs between the windows. The go-on button calls the subclass's
 * OnGoOnClicked and cancel rejects the dialog.
 */
#include "ConverterWindow.h"

#include "conversion/ConverterSession.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "platform/WindowPlacement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace ovantis::converter {
namespace {

// A prompt wider than its designed place is set in a smaller size, so that it stays on the
// one line the tree leaves it.
void FitOnOneLine(QLabel* label)
{
    QFont font = label->font();
    // Shrinks in half-point steps and stops at 6 points even if the text still overflows: a
    // 9-point prompt that is too wide tries 8.5, 8 and so on down to 6.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

ConverterWindow::ConverterWindow(ConverterSession& session, MessagePort& messages, TextId prompt, TextId goOn,
                                 const QString& pattern, int listHeightTwips, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , messages_(messages)
    , prompt_(new QLabel(Text(prompt, session.Russian()), this))
    , folderTree_(new FolderTree(this))
    , fileList_(new FileList(this))
    , goOnButton_(new QPushButton(Text(goOn, session.Russian()), this))
    , cancelButton_(new QPushButton(Text(TextId::Cancel, session.Russian()), this))
{
    setWindowTitle(kWindowTitle);
    setFixedSize(TwipsToPixels(5340), TwipsToPixels(3195));
    prompt_->setGeometry(TwipsRect(120, 0, 5175, 375));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FitOnOneLine(prompt_);
    folderTree_->setGeometry(TwipsRect(120, 240, 2775, 2940));
    fileList_->setGeometry(TwipsRect(3000, 240, 2295, listHeightTwips));
    goOnButton_->setGeometry(TwipsRect(3000, 2760, 1095, 375));
    cancelButton_->setGeometry(TwipsRect(4200, 2760, 1095, 375));
    fileList_->SetPattern(pattern);
    connect(folderTree_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        // The list follows a selection only when its flag is 0.
        if (flag == 0)
            fileList_->SetPath(path);
    });
    folderTree_->SetFolderPath(session.StartFolder());
    connect(goOnButton_, &QPushButton::clicked, this, [this] { OnGoOnClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

QString ConverterWindow::ChosenFile() const
{
    const QListWidgetItem* current = fileList_->currentItem();
    // An item that is current but not selected also counts as no choice.
    return current && current->isSelected() ? current->text() : QString();
}

} // namespace ovantis::converter
