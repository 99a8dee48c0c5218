#pragma once

#include "lessons/TutorialTexts.h"
#include "steps/TutorialSession.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QMessageBox;
class QListWidget;
class QPushButton;

namespace ovantis::tutorial {

// The tutorial's one window: the lesson list, "Start" and "Exit", and the step timer.
class TutorialWindow : public QWidget {
    Q_OBJECT
public:
    TutorialWindow(TutorialSession& session, QWidget* parent = nullptr);

    int SelectedLesson() const;
    void SelectLesson(int lesson);
    bool StepTimerRunning() const { return stepTimer_.isActive(); }
    QString ListText(int row) const;
    QString StartCaption() const;

    void OnStartClicked();
    void OnStepTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Room left and right of a lesson's name on its row.
    static constexpr int kRowTextMargin = 10;

    void FitTexts(const TutorialTexts& texts);
    void ShowStopped(Place missing);

    TutorialSession& session_;
    QLabel* selectLessonLabel_;
    QListWidget* lessonList_;
    QLabel* informationLabel_;
    QLabel* explanationLabel_;
    QPushButton* startButton_;
    QPushButton* exitButton_;
    QTimer stepTimer_;
    QPointer<QMessageBox> stoppedMessage_;
};

} // namespace ovantis::tutorial
