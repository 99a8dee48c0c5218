#include "ConverterTargetWindow.h"

#include "MessagePort.h"
#include "conversion/ConverterSession.h"
#include "pickers/FileList.h"
#include "platform/WindowPlacement.h"

#include <QLineEdit>

namespace ovantis::converter {

ConverterTargetWindow::ConverterTargetWindow(ConverterSession& session, MessagePort& messages, QWidget* parent)
    : ConverterWindow(session, messages, TextId::TargetPrompt, TextId::Ok, session.TargetPattern(), 2040, parent)
    , nameBox_(new QLineEdit(Text(TextId::NameBox, session.Russian()), this))
{
    nameBox_->setGeometry(TwipsRect(3360, 2400, 1935, 285));
    connect(Files(), &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        nameBox_->setText(ConverterSession::NameOfListedFile(item->text()));
    });
}

void ConverterTargetWindow::OnGoOnClicked()
{
    switch (session_.Convert(Files()->FolderWithSeparator(), nameBox_->text())) {
    case ConverterSession::TargetStep::SelectFirst:
        messages_.Warn(Text(TextId::SelectFirst, session_.Russian()));
        return;
    case ConverterSession::TargetStep::Failed:
        messages_.Warn(session_.ProblemMessage());
        return;
    case ConverterSession::TargetStep::Done:
        break;
    }
    accept();
}

} // namespace ovantis::converter
