/*
 * Maps each Problem to a fixed English and Russian sentence held in one table, and puts the
 * source's line before it when the reader knew one. The plain overload looks the problem up. The
 * ProblemAt overload calls it and adds "Line N: " or its Russian form around the result.
 */
#include "ProblemTexts.h"

namespace ovantis::converter {
namespace {

// One row per problem. Both texts are narrow literals that are read back as UTF-8.
struct Texts {
    Problem problem;
    const char* english;
    const char* russian;
};

// Lookup is by value, not by position, so the order of rows does not matter. With a duplicate row
// only the first would ever be used. Problem::None maps to empty texts.
constexpr Texts kTexts[] = {
    {Problem::None, "", ""},
    {Problem::SourceUnreadable, "The file cannot be read.", "Не удаётся прочитать файл."},
    {Problem::NotARegularFile, "The file is not a regular file (a folder, a named pipe or a device).",
     "Это не обычный файл (папка, именованный канал или устройство)."},
    {Problem::SameSourceAndTarget, "The target is the source file itself.", "Файл назначения совпадает с исходным файлом."},
    {Problem::TargetExtension, "The target's extension does not fit: a list ends in .m3u or .m3u8, a CUE sheet in .cue, a packet in .ovl.",
     "Расширение файла назначения не подходит: список — .m3u или .m3u8, файл CUE — .cue, пакет — .ovl."},
    {Problem::SourceExtension, "The source's extension does not fit: a list to import ends in .m3u or .m3u8, a CUE sheet in .cue, a packet to export in .ovl.",
     "Расширение исходного файла не подходит: импортируемый список — .m3u или .m3u8, файл CUE — .cue, экспортируемый пакет — .ovl."},
    {Problem::TargetNotRegularFile, "The target is a symbolic link, a named pipe, a folder or a device; it is not written through.",
     "Файл назначения — символическая ссылка, именованный канал, папка или устройство; запись через него не выполняется."},
    {Problem::ValueTooLong, "A path or title is longer than a packet can hold (2047 characters).",
     "Путь или название длиннее, чем может вместить пакет (2047 символов)."},
    {Problem::SourceTooLarge, "The file is too large for a playlist.", "Файл слишком велик для списка воспроизведения."},
    {Problem::NotAPacket, "The file is not a packet.", "Файл не является пакетом."},
    {Problem::NotText, "The file is not a text file.", "Файл не является текстовым."},
    {Problem::TooManyClips, "The list holds more clips than a packet can take (32767).",
     "В списке больше клипов, чем может вместить пакет (32767)."},
    {Problem::CueDamaged, "The CUE sheet is damaged.", "Файл CUE повреждён."},
    {Problem::CueTooManyTracks, "The CUE sheet holds more than 99 tracks.", "В файле CUE больше 99 дорожек."},
    {Problem::CueBadTime, "A track time of the CUE sheet is missing, broken or out of order.",
     "Время дорожки в файле CUE отсутствует, повреждено или нарушает порядок."},
    {Problem::CueNoTrack, "The CUE sheet names no media file or no track.",
     "В файле CUE не указан медиафайл или нет ни одной дорожки."},
    {Problem::CueFilesWithSeveralTracks,
     "The CUE sheet names several files and one of them holds several tracks: a packet is either one file in parts or a clip per file, so the tracks cannot all be kept.",
     "В файле CUE указано несколько файлов, и в одном из них несколько дорожек: пакет — это либо один файл, разбитый на части, либо клип на файл, поэтому сохранить все дорожки нельзя."},
    {Problem::ClipWithoutPath, "A clip of the packet names no file, and a list cannot hold a clip without one.",
     "Клип пакета не указывает файл, а список не может содержать клип без файла."},
    {Problem::NotABrakePacket, "Only a brake packet can be written as a CUE sheet.",
     "В файл CUE можно записать только разбивку."},
    {Problem::BrakeTooManyParts, "The brake packet has more than 99 parts, more than a CUE sheet holds.",
     "В разбивке больше 99 частей, больше, чем вмещает файл CUE."},
    {Problem::BrakeBadTime, "The times of the brake packet are negative or out of order.",
     "Время в разбивке отрицательно или нарушает порядок."},
    {Problem::BrakeTimeNotANumber, "A time of the brake packet is no number.", "Время в разбивке не является числом."},
    {Problem::BrakeWithoutFile, "The brake packet names no media file.", "В разбивке не указан медиафайл."},
    {Problem::TargetUnwritable, "The file cannot be written.", "Не удаётся записать файл."},
};

} // namespace

QString ProblemText(Problem problem, bool russian)
{
    // A linear scan over the table, which is short. The first row whose problem matches gives the
    // text, decoded from UTF-8 so that the Russian literals come out right.
    for (const Texts& texts : kTexts)
        if (texts.problem == problem)
            return QString::fromUtf8(russian ? texts.russian : texts.english);
    // A problem with no row gives an empty text rather than a placeholder.
    return {};
}

QString ProblemText(ProblemAt problem, bool russian)
{
    const QString text = ProblemText(problem.problem, russian);
    // A line of 0 or below means that no line is known, as readers report for faults of the whole
    // file (binary bytes, no track). In that case the bare sentence is returned.
    if (problem.line <= 0)
        return text;
    return (russian ? QStringLiteral("Строка %1: %2") : QStringLiteral("Line %1: %2")).arg(problem.line).arg(text);
}

} // namespace ovantis::converter
