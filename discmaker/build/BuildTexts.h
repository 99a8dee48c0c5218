#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::disc {

// The build log's lines: English for the language setting 1, Russian for any other.
struct BuildTexts {
    QString createDirectory;
    QString copySystemFiles;
    QString copyPacket; // followed by the packet's number
    QString done;
    QString notCopied;  // followed by the file that could not be copied or written
    QString noInstaller; // the warning for a disc built without the suite's installer
    QString keptAt;      // followed by where the copy of a file that could not be placed is kept
    QString targetBusy;  // followed by the target folder another build is writing into
    QString stopped;     // the build was interrupted
};

const BuildTexts& BuildTextsFor(std::int16_t uiLanguage);

} // namespace ovantis::disc
