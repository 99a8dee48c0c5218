/*
 * Answers the wizard's questions with modal Qt dialogs titled kTitle over the given parent, and
 * its file choices with the suite's pickers, whose results are read back from PickedFiles and
 * PickedSaveName after each call.
 */
#include "WizardDialogs.h"

#include "pickers/Pickers.h"

#include <QInputDialog>
#include <QMessageBox>

namespace ovantis::disc {
namespace {

const QString kTitle = QStringLiteral("Disc Maker");

} // namespace

ModalDialogs::ModalDialogs(QString settingsFile, QWidget* parent)
    : settingsFile_(std::move(settingsFile))
    , parent_(parent)
{
}

void ModalDialogs::Inform(const QString& text)
{
    QMessageBox::information(parent_, kTitle, text);
}

std::optional<QString> ModalDialogs::Ask(const QString& prompt, const QString& defaultText)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent_, kTitle, prompt, QLineEdit::Normal, defaultText, &accepted);
    // A cancelled prompt gives nothing, even when the box held text.
    return accepted ? std::optional(answer) : std::nullopt;
}

QString ModalDialogs::PickFile(const QString& pattern)
{
    ShowOpenPicker(pattern, false, settingsFile_);
    // value(0) yields an empty string when no file was picked.
    return PickedFiles.value(0);
}

QString ModalDialogs::PickSaveName(const QString& pattern)
{
    ShowSavePicker(pattern, settingsFile_);
    return PickedSaveName;
}

} // namespace ovantis::disc
