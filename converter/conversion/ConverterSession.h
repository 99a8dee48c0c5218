#pragma once

#include "Conversions.h"

#include <QString>

namespace ovantis::converter {

// The two steps of the converter's windows, without the windows: the source chosen
// first decides the direction, then the target is named and the conversion runs.
class ConverterSession {
public:
    enum class Direction { ExportList, ImportList, ExportSheet, ImportSheet };
    enum class SourceStep {
        SelectFirst,   // no file chosen
        Refused,       // the source cannot be converted: see ProblemMessage
        AskRename,     // a packet to export: ask whether clip files take their titles' names
        ExplainTitles, // a list to import: say where the titles come from
        Ready          // nothing to ask
    };
    enum class TargetStep {
        SelectFirst, // no name typed
        Failed,      // see ProblemMessage
        Done
    };

    // Reads [main] language and [save] open of the settings file; writes nothing there.
    explicit ConverterSession(const QString& settingsFile);

    bool Russian() const { return russian_; }
    QString StartFolder() const { return startFolder_; }

    // "Next...": the file `name` of `folder` ("" when none is chosen) as the source.
    SourceStep ChooseSource(const QString& folder, const QString& name);
    void AnswerRename(bool yes) { renameByTitle_ = yes; }
    Direction CurrentDirection() const { return direction_; }
    QString Source() const { return source_; }
    // The pattern of the target's file list, whose extension the target takes.
    QString TargetPattern() const;

    // "Ok": the target `name` (typed without extension) in `folder`. May run on a thread
    // of its own, which `progress` is then called on; nothing else of the session is used
    // meanwhile.
    TargetStep Convert(const QString& folder, const QString& name, const Progress& progress = {});
    QString Target() const { return target_; }
    const Outcome& LastOutcome() const { return outcome_; }
    // Why the source or the conversion was refused, with the source's line when known.
    QString ProblemMessage() const;
    // What the finished conversion wrote.
    QString DoneMessage() const;

    // The name box's text for a file clicked in the target's list: the name without its
    // last four characters (the list shows only names ending in the pattern's extension).
    static QString NameOfListedFile(const QString& fileName);

private:
    bool russian_ = false;
    QString startFolder_;
    QString source_, target_;
    Direction direction_ = Direction::ExportList;
    bool renameByTitle_ = false;
    Outcome outcome_;
};

} // namespace ovantis::converter
