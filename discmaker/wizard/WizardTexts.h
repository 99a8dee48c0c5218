#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ovantis::disc {

// The captions of the wizard's controls: Russian when the language setting is 2.
struct WizardCaptions {
    QString cancel, back, next, saveProject;
    QString welcome; // three lines
    QString newProject, loadProject, importGroup, select;
    QString diskSize, savePath;
    QString createDisk, brake, picture, packets, clips, add, remove, up, down;
    QString ready, yourDisk;
    QString pleaseWait, afterCreating;
};
const WizardCaptions& WizardCaptionsFor(std::int16_t uiLanguage);

// Messages and prompts: English when the language setting is 1, Russian otherwise.
struct WizardMessages {
    QString noPath, noSpace, enterGroupName, enterClipName, enterPosition;
    QString LaterPosition(const QString& lastTime) const;
    QString UsedSpace(std::int16_t usedSize, std::int16_t discSize) const;
    bool english = true;
};
const WizardMessages& WizardMessagesFor(std::int16_t uiLanguage);

// The disc-fill gauge: the used share in whole per cent (ties to even, held within 16
// bits) and the bar's length in columns of a gauge `width` wide at 100 %.
std::int16_t FillPercent(std::int16_t usedSize, std::int16_t discSize);
int FillColumns(std::int16_t percent, int width = 255);

// The summary page's tree of packets and clips under "!Ovantis!".
struct DiscProject;
QStringList SummaryLines(const DiscProject& project);

} // namespace ovantis::disc
