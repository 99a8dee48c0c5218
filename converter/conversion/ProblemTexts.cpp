#include "ProblemTexts.h"

namespace ovantis::converter {
namespace {

struct Texts {
    Problem problem;
    const char* english;
    const char* russian;
};

constexpr Texts kTexts[] = {
    {Problem::None, "", ""},
    {Problem::SourceUnreadable, "The file cannot be read.", "Не удаётся прочитать файл."},
    {Problem::SourceTooLarge, "The file is too large for a playlist.", "Файл слишком велик для списка воспроизведения."},
    {Problem::NotAPacket, "The file is not a packet.", "Файл не является пакетом."},
    {Problem::NotText, "The file is not a text file.", "Файл не является текстовым."},
    {Problem::TooManyClips, "The list holds more clips than a packet can take (32767).",
     "В списке больше клипов, чем может вместить пакет (32767)."},
    {Problem::CueDamaged, "The CUE sheet is damaged.", "Файл CUE повреждён."},
    {Problem::CueTooManyTracks, "The CUE sheet holds more than 99 tracks.", "В файле CUE больше 99 дорожек."},
    {Problem::CueBadTime, "A track time of the CUE sheet is missing, broken or out of order.",
     "Время дорожки в файле CUE отсутствует, повреждено или нарушает порядок."},
    {Problem::CueFileOutsideFolder, "The CUE sheet names a file outside its folder.",
     "Файл CUE ссылается на файл за пределами своей папки."},
    {Problem::CueNoTrack, "The CUE sheet names no media file or no track.",
     "В файле CUE не указан медиафайл или нет ни одной дорожки."},
    {Problem::NotABrakePacket, "Only a brake packet can be written as a CUE sheet.",
     "В файл CUE можно записать только разбивку."},
    {Problem::BrakeTooManyParts, "The brake packet has more than 99 parts, more than a CUE sheet holds.",
     "В разбивке больше 99 частей, больше, чем вмещает файл CUE."},
    {Problem::BrakeBadTime, "The times of the brake packet are negative or out of order.",
     "Время в разбивке отрицательно или нарушает порядок."},
    {Problem::TargetUnwritable, "The file cannot be written.", "Не удаётся записать файл."},
};

} // namespace

QString ProblemText(Problem problem, bool russian)
{
    for (const Texts& texts : kTexts)
        if (texts.problem == problem)
            return QString::fromUtf8(russian ? texts.russian : texts.english);
    return {};
}

} // namespace ovantis::converter
