#pragma once

#include "ScriptRow.h"

#include <QString>
#include <QStringList>

namespace ovantis::tutorial {

// The texts of the tutorial's window in one language.
struct TutorialTexts {
    QString caption;
    QString selectLesson;
    QString information;
    QString explanation;
    QString start;
    QString exit;
    QStringList lessonNames;
};

// Russian for [main] language 2, English for any other value.
TutorialTexts TextsFor(int uiLanguage);

// What the tutorial says when a lesson stopped because the window at `place` did not appear.
QString StoppedMessage(int uiLanguage, Place place);

} // namespace ovantis::tutorial
