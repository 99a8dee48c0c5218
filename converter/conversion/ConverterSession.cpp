/*
 * Carries a window-driven conversion through two steps, keeping the state between them.
 * ChooseSource checks the picked source and, from its kind, sets the direction. Convert must
 * follow it, because it uses that direction and `source_` to add the target's extension and run
 * the matching conversion. Both steps store `outcome_`, which ProblemMessage and DoneMessage then
 * turn into text in the language read from the settings.
 */
#include "ConverterSession.h"

#include "DoneTexts.h"
#include "ProblemTexts.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

namespace ovantis::converter {

// The interface language counts as Russian only when the settings value is 2.
ConverterSession::ConverterSession(const QString& settingsFile)
    : russian_(ReadUiLanguage(settingsFile) == 2)
    , startFolder_(GetSetting(settings::kOpenFolder, settingsFile))
{
}

ConverterSession::SourceStep ConverterSession::ChooseSource(const QString& folder, const QString& name)
{
    // An empty name changes no state; the caller is told to select a file first.
    if (name.isEmpty())
        return SourceStep::SelectFirst;
    // The folder and name are joined as they are, with no separator added between them.
    source_ = folder + name;
    const SourceCheck check = CheckSource(source_);
    // `outcome_` is replaced here so that ProblemMessage describes the source's problem, not an
    // earlier conversion.
    outcome_ = Outcome{check.problem, 0, 0, {}};
    if (!outcome_.Succeeded())
        return SourceStep::Refused;
    // Only a plain packet leads to the rename question; a list leads to an explanation of titles
    // instead.
    switch (check.kind) {
    case SourceKind::Packet:
        direction_ = Direction::ExportList;
        return SourceStep::AskRename;
    case SourceKind::BrakePacket:
        direction_ = Direction::ExportSheet;
        return SourceStep::Ready;
    case SourceKind::CueSheet:
        direction_ = Direction::ImportSheet;
        return SourceStep::Ready;
    case SourceKind::M3uList:
        break;
    }
    direction_ = Direction::ImportList;
    return SourceStep::ExplainTitles;
}

QString ConverterSession::TargetPattern() const
{
    switch (direction_) {
    case Direction::ExportList:
        return QStringLiteral("*.m3u");
    case Direction::ExportSheet:
        return QStringLiteral("*.cue");
    case Direction::ImportList:
    case Direction::ImportSheet:
        break;
    }
    return QStringLiteral("*.ovl");
}

ConverterSession::TargetStep ConverterSession::Convert(const QString& folder, const QString& name, const Progress& progress)
{
    if (name.isEmpty())
        return TargetStep::SelectFirst;
    // right(4) takes the extension from the pattern, for example "*.cue" gives ".cue". It is
    // always appended, so a name typed with its extension gets it twice.
    target_ = folder + name + TargetPattern().right(4);
    switch (direction_) {
    case Direction::ExportList:
        // Exports from the window always write the extended list form.
        outcome_ = ExportPacketToM3u(source_, target_, ExportOptions{renameByTitle_, M3uForm::Extended}, progress);
        break;
    case Direction::ExportSheet:
        outcome_ = ExportBrakePacketToCue(source_, target_);
        break;
    case Direction::ImportList:
        outcome_ = ImportM3uToPacket(source_, target_, progress);
        break;
    case Direction::ImportSheet:
        outcome_ = ImportCueToPacket(source_, target_);
        break;
    }
    return outcome_.Succeeded() ? TargetStep::Done : TargetStep::Failed;
}

QString ConverterSession::ProblemMessage() const { return ProblemText(outcome_.problem, russian_); }

QString ConverterSession::DoneMessage() const
{
    // Counted as the command line counts them: clips of a list, tracks of a sheet, and
    // parts or clips only of a packet made from a sheet.
    const WrittenKind kind = direction_ == Direction::ExportSheet   ? WrittenKind::SheetTracks
                             : direction_ == Direction::ImportSheet ? WrittenKind::PacketClips
                                                                    : WrittenKind::ListClips;
    return DoneText(kind, target_, outcome_, direction_ == Direction::ExportList && renameByTitle_, russian_);
}

// Drops the last four characters, for example "mix.ovl" becomes "mix"; a name shorter than four
// characters becomes empty.
QString ConverterSession::NameOfListedFile(const QString& fileName) { return fileName.chopped(std::min<qsizetype>(4, fileName.size())); }

} // namespace ovantis::converter
