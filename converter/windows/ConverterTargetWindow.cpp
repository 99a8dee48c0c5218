/*
 * Second step of the converter: the user picks a folder and a name, and the session converts on a
 * worker thread while the controls are disabled and a progress bar covers the prompt.
 * OnGoOnClicked starts the thread, the worker stores its outcome in step_, and the thread's
 * finished signal brings control back to OnConversionFinished on the window's thread. While
 * worker_ is set, a new start returns at once, reject does nothing and the destructor waits.
 */
#include "ConverterTargetWindow.h"

#include "MessagePort.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "platform/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

namespace ovantis::converter {

ConverterTargetWindow::ConverterTargetWindow(ConverterSession& session, MessagePort& messages, QWidget* parent)
    : ConverterWindow(session, messages, TextId::TargetPrompt, TextId::Ok, session.TargetPattern(), 2040, parent)
    , nameBox_(new QLineEdit(Text(TextId::NameBox, session.Russian()), this))
    , progress_(new QProgressBar(this))
{
    nameBox_->setGeometry(TwipsRect(3360, 2400, 1935, 285));
    // Over the prompt while the conversion runs.
    progress_->setGeometry(TwipsRect(120, 0, 5175, 240));
    progress_->setAccessibleName(Text(TextId::Progress, session.Russian()));
    progress_->hide();
    // Clicking a listed file fills the name box with the name the session derives from the item's
    // text; the user may still edit it.
    connect(Files(), &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        nameBox_->setText(ConverterSession::NameOfListedFile(item->text()));
    });
}

ConverterTargetWindow::~ConverterTargetWindow()
{
    if (worker_)
        worker_->wait(); // the session it works on goes with the window's owner
}

void ConverterTargetWindow::reject()
{
    if (!worker_)
        ConverterWindow::reject();
}

void ConverterTargetWindow::ShowConverting(bool converting)
{
    // Every control that could start, change or cancel the run is disabled while it runs and
    // enabled again after.
    for (QWidget* control : {static_cast<QWidget*>(FolderTreeView()), static_cast<QWidget*>(Files()),
                             static_cast<QWidget*>(nameBox_), static_cast<QWidget*>(GoOnButton()),
                             static_cast<QWidget*>(CancelButton())})
        control->setEnabled(!converting);
    progress_->setRange(0, 0); // busy until the first count arrives
    progress_->setVisible(converting);
    Prompt()->setVisible(!converting);
}

void ConverterTargetWindow::OnGoOnClicked()
{
    if (worker_)
        return;
    const QString name = nameBox_->text();
    // An empty name is refused before anything is disabled or started.
    if (name.isEmpty()) {
        messages_.Warn(Text(TextId::SelectFirst, session_.Russian()));
        return;
    }
    ShowConverting(true);
    const QString folder = Files()->FolderWithSeparator();
    QProgressBar* bar = progress_;
    const converter::Progress progress = [bar](int done, int total) {
        // From the worker: the bar follows on the window's thread, or not at all once gone.
        QMetaObject::invokeMethod(bar, [bar, done, total] {
            bar->setRange(0, std::max(total, 1));
            bar->setValue(done);
        }, Qt::QueuedConnection);
    };
    // Folder and name are copied into the lambda, so the worker never reads the name box; step_ is
    // written only by the worker and read only once it has finished.
    worker_ = QThread::create([this, folder, name, progress] { step_ = session_.Convert(folder, name, progress); });
    connect(worker_, &QThread::finished, this, &ConverterTargetWindow::OnConversionFinished);
    worker_->start();
}

void ConverterTargetWindow::OnConversionFinished()
{
    // deleteLater because this runs from the thread's own finished signal; clearing worker_ is
    // what lets reject and a new start work again.
    worker_->deleteLater();
    worker_ = nullptr;
    ShowConverting(false);
    emit ConversionFinished();
    switch (step_) {
    case ConverterSession::TargetStep::SelectFirst:
        messages_.Warn(Text(TextId::SelectFirst, session_.Russian()));
        return;
    case ConverterSession::TargetStep::Failed:
        messages_.Warn(session_.ProblemMessage());
        return;
    case ConverterSession::TargetStep::Done:
        break;
    }
    // Only a written file closes the window, and only once the user closes the information box.
    messages_.Inform(session_.DoneMessage(), [this] { accept(); });
}

} // namespace ovantis::converter
