#pragma once

#include <QString>

namespace ovantis::converter {

inline const QString kWindowTitle = QStringLiteral("Converter");

enum class TextId {
    SourcePrompt, TargetPrompt, Next, Cancel, Ok, NameBox,
    SelectFirst, RenameQuestion, TitlesNote, Yes, No, Progress,
};

// The windows' texts in English or Russian.
QString Text(TextId id, bool russian);

} // namespace ovantis::converter
