#pragma once

#include "steps/TutorialSession.h"

#include <QTimer>
#include <QWidget>

class QLabel;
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
    TutorialSession& session_;
    QLabel* selectLessonLabel_;
    QListWidget* lessonList_;
    QLabel* informationLabel_;
    QLabel* explanationLabel_;
    QPushButton* startButton_;
    QPushButton* exitButton_;
    QTimer stepTimer_;
    bool unloaded_ = false;
};

} // namespace ovantis::tutorial
