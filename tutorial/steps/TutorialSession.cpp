#include "TutorialSession.h"

#include "TutorialLog.h"

#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QFileInfo>

namespace ovantis::tutorial {

TutorialSession::TutorialSession(InputPort& input, DesktopPort& desktop, ControlMetrics metrics, QString programFolder,
                                 QString settingsFile)
    : desktop_(desktop)
    , runner_(input, desktop, std::move(metrics), QFileInfo(settingsFile).absolutePath() + u'/', settingsFile)
    , programFolder_(std::move(programFolder))
    , settingsFile_(std::move(settingsFile))
{
}

void TutorialSession::Load()
{
    uiLanguage_ = ReadUiLanguage(settingsFile_);
    savedOpenFolder_ = GetSetting(settings::kOpenFolder, settingsFile_);
    settingsBeforeLoad_ = SettingsSnapshot::Take(settingsFile_);
    PutSetting(settings::kOpenFolder, programFolder_, settingsFile_);
    settingsAfterLoad_ = SettingsSnapshot::Take(settingsFile_);
    runner_.PlayerWasRunning = desktop_.PutMainWindowInPlace();
}

void TutorialSession::GiveBackOpenFolder()
{
    // When nothing else changed since the window opened, the file gets its very bytes back
    // (a key the tutorial added goes again); otherwise only the folder is written back.
    if (settingsBeforeLoad_ && settingsAfterLoad_ && settingsAfterLoad_->IsCurrent())
        settingsBeforeLoad_->PutBack();
    else
        PutSetting(settings::kOpenFolder, savedOpenFolder_, settingsFile_);
}

void TutorialSession::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    runner_.Abandon(&desktop_);
    GiveBackOpenFolder();
    if (runner_.PlayerWasRunning)
        desktop_.StartPlayer({});
}

void TutorialSession::UnloadWithoutDisplay()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    runner_.Abandon(nullptr);
    GiveBackOpenFolder();
}

bool TutorialSession::Start(int selectedLesson)
{
    if (selectedLesson < 0 || selectedLesson >= kLessonCount)
        return false;
    runner_.Begin();
    runner_.QueuePlayerStart({});
    if (selectedLesson == kMainWindowLesson) {
        // The second start waits for the first to hand its file over, so that the files
        // are listed in this order, and the steps for both.
        runner_.QueuePlayerStart({QStringLiteral("1.mid")}, true);
        runner_.QueuePlayerStart({QStringLiteral("2.mid")}, true);
    }
    qCInfo(lcTutorial) << "lesson" << selectedLesson << "started at step" << runner_.Step();
    return true;
}

} // namespace ovantis::tutorial
