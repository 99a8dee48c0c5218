#include "TutorialSession.h"

#include "TutorialLog.h"

#include "profile/Profile.h"

#include <QFileInfo>

namespace ovantis::tutorial {

TutorialSession::TutorialSession(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString programFolder,
                                 QString settingsFile)
    : desktop_(desktop)
    , runner_(input, desktop, std::move(metrics), QFileInfo(settingsFile).absolutePath() + u'/')
    , programFolder_(std::move(programFolder))
    , settingsFile_(std::move(settingsFile))
{
}

void TutorialSession::Load()
{
    uiLanguage_ = ReadUiLanguage(settingsFile_);
    savedOpenFolder_ = GetProfileString(u"save", u"open", settingsFile_);
    PutProfileString(u"save", u"open", programFolder_, settingsFile_);
    runner_.PlayerWasRunning = desktop_.PutMainWindowInPlace();
}

void TutorialSession::Unload()
{
    PutProfileString(u"save", u"open", savedOpenFolder_, settingsFile_);
    if (runner_.PlayerWasRunning)
        desktop_.StartPlayer({});
}

bool TutorialSession::Start(int selectedLesson)
{
    if (selectedLesson < 0 || selectedLesson >= kLessonCount)
        return false;
    desktop_.StartPlayer({});
    if (selectedLesson == kMainWindowLesson) {
        // The second start waits for the first to hand its file over, so that the files
        // are listed in this order.
        desktop_.StartPlayer({QStringLiteral("1.mid")}, true);
        desktop_.StartPlayer({QStringLiteral("2.mid")});
    }
    qCInfo(lcTutorial) << "lesson" << selectedLesson << "started at step" << runner_.Step();
    return true;
}

} // namespace ovantis::tutorial
