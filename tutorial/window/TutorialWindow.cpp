#include "TutorialWindow.h"

#include "FittingFont.h"
#include "lessons/TutorialTexts.h"
#include "steps/StepPacing.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

namespace ovantis::tutorial {

TutorialWindow::TutorialWindow(TutorialSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , session_(session)
    , selectLessonLabel_(new QLabel(this))
    , lessonList_(new QListWidget(this))
    , informationLabel_(new QLabel(this))
    , explanationLabel_(new QLabel(this))
    , startButton_(new QPushButton(this))
    , exitButton_(new QPushButton(this))
{
    session_.Load();
    const TutorialTexts texts = TextsFor(session_.UiLanguage());
    setWindowTitle(texts.caption);
    setFixedSize(TwipsToPixels(4890), TwipsToPixels(1725));
    selectLessonLabel_->setGeometry(TwipsRect(120, 0, 2535, 255));
    lessonList_->setGeometry(TwipsRect(120, 360, 2535, 1230));
    informationLabel_->setGeometry(TwipsRect(2760, 0, 2055, 255));
    // The text ends where the buttons begin.
    explanationLabel_->setGeometry(TwipsRect(2760, 240, 2055, 1320 - 240));
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    startButton_->setGeometry(TwipsRect(2760, 1320, 975, 375));
    exitButton_->setGeometry(TwipsRect(3840, 1320, 975, 375));
    selectLessonLabel_->setText(texts.selectLesson);
    informationLabel_->setText(texts.information);
    explanationLabel_->setText(texts.explanation);
    startButton_->setText(texts.start);
    exitButton_->setText(texts.exit);
    lessonList_->addItems(texts.lessonNames);
    lessonList_->setSelectionMode(QAbstractItemView::SingleSelection);
    FitTexts(texts);
    CentreOnScreen(this);

    stepTimer_.setInterval(StepIntervalMilliseconds());
    connect(&stepTimer_, &QTimer::timeout, this, &TutorialWindow::OnStepTimer);
    connect(startButton_, &QPushButton::clicked, this, &TutorialWindow::OnStartClicked);
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
}

void TutorialWindow::FitTexts(const TutorialTexts& texts)
{
    // The six rows whole, with no scroll bar, and every name on its row.
    lessonList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lessonList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lessonList_->setUniformItemSizes(true);
    lessonList_->ensurePolished();
    explanationLabel_->ensurePolished();
    const int rows = int(texts.lessonNames.size());
    const QSize inside = lessonList_->size() - QSize(2, 2) * lessonList_->frameWidth();
    const int rowHeight = inside.height() / rows;
    lessonList_->setFont(FontForRows(lessonList_->font(), texts.lessonNames, QSize(inside.width(), rowHeight * rows), rows,
                                     kRowTextMargin));
    for (int row = 0; row < lessonList_->count(); ++row)
        lessonList_->item(row)->setSizeHint(QSize(inside.width(), rowHeight));
    explanationLabel_->setFont(FontForText(explanationLabel_->font(), texts.explanation, explanationLabel_->size()));
}

int TutorialWindow::SelectedLesson() const
{
    const QList<QListWidgetItem*> selected = lessonList_->selectedItems();
    return selected.isEmpty() ? -1 : lessonList_->row(selected.front());
}

void TutorialWindow::SelectLesson(int lesson) { lessonList_->setCurrentRow(lesson); }

QString TutorialWindow::ListText(int row) const
{
    const QListWidgetItem* item = lessonList_->item(row);
    return item ? item->text() : QString();
}

QString TutorialWindow::StartCaption() const { return startButton_->text(); }

void TutorialWindow::OnStartClicked()
{
    try {
        if (session_.Start(SelectedLesson()))
            stepTimer_.start();
    } catch (const std::exception&) {
        // nothing is shown: the lesson simply does not run
    }
}

void TutorialWindow::OnStepTimer()
{
    try {
        if (session_.Tick(SelectedLesson()))
            return;
        stepTimer_.stop();
        if (const std::optional<Place> missing = session_.StoppedFor())
            ShowStopped(*missing);
    } catch (const std::exception&) {
        stepTimer_.stop();
    }
}

void TutorialWindow::ShowStopped(Place missing)
{
    // Not modal: the tutorial's window goes on answering while the message stands. It stays
    // above the windows the lesson opened, which would otherwise hide it from the user.
    auto* message = new QMessageBox(QMessageBox::Information, windowTitle(), StoppedMessage(session_.UiLanguage(), missing),
                                    QMessageBox::Ok, this);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setWindowModality(Qt::NonModal);
    message->setWindowFlag(Qt::WindowStaysOnTopHint);
    message->show();
    message->raise();
    message->activateWindow();
    stoppedMessage_ = message;
}

void TutorialWindow::closeEvent(QCloseEvent* event)
{
    stepTimer_.stop();
    if (stoppedMessage_)
        stoppedMessage_->close();
    try {
        session_.Unload();
    } catch (const std::exception&) {
        // the window closes all the same
    }
    event->accept();
}

} // namespace ovantis::tutorial
