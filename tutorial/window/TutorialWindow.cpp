#include "TutorialWindow.h"

#include "lessons/TutorialTexts.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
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
    explanationLabel_->setGeometry(TwipsRect(2760, 240, 2055, 2295));
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    startButton_->setGeometry(TwipsRect(2760, 1320, 975, 375));
    exitButton_->setGeometry(TwipsRect(3840, 1320, 975, 375));
    explanationLabel_->lower(); // the buttons lie over the label's lower part
    selectLessonLabel_->setText(texts.selectLesson);
    informationLabel_->setText(texts.information);
    explanationLabel_->setText(texts.explanation);
    startButton_->setText(texts.start);
    exitButton_->setText(texts.exit);
    lessonList_->addItems(texts.lessonNames);
    lessonList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lessonList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long names are cut, not scrolled
    CentreOnScreen(this);

    stepTimer_.setInterval(100);
    connect(&stepTimer_, &QTimer::timeout, this, &TutorialWindow::OnStepTimer);
    connect(startButton_, &QPushButton::clicked, this, &TutorialWindow::OnStartClicked);
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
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
        if (!session_.Tick(SelectedLesson()))
            stepTimer_.stop();
    } catch (const std::exception&) {
        stepTimer_.stop();
    }
}

void TutorialWindow::closeEvent(QCloseEvent* event)
{
    stepTimer_.stop();
    if (!unloaded_) {
        unloaded_ = true;
        try {
            session_.Unload();
        } catch (const std::exception&) {
            // the window closes all the same
        }
    }
    event->accept();
}

} // namespace ovantis::tutorial
