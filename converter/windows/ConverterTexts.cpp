/*
 * Looks up a window text by its id and returns its English or Russian form.
 */
#include "ConverterTexts.h"

#include <map>

namespace ovantis::converter {

QString Text(TextId id, bool russian)
{
    // Built once on first use; every TextId has an entry, so the at() below always finds one. Each
    // pair holds the English text first, the Russian second.
    static const std::map<TextId, std::pair<const char*, const char*>> texts = {
        {TextId::SourcePrompt, {"Please select file which one do you want to export...",
                                "Пожалуйста выберите файл, который вы хототе экспортировать..."}},
        {TextId::TargetPrompt, {"Please select enter file name...", "Пожалуйста укажите имя файла..."}},
        {TextId::Next, {"Next...", "Далее..."}},
        {TextId::Cancel, {"Cancel", "Отмена"}},
        {TextId::Ok, {"Ok", "Ok"}},
        {TextId::NameBox, {"filename", "filename"}},
        {TextId::SelectFirst, {"Please, select file first.", "Пожалуйста, сначала укажите файл."}},
        {TextId::RenameQuestion, {"The list keeps the title of every clip. Rename the clip files after their titles "
                                  "as well?",
                                  "Список сохранит названия всех клипов. Переименовать также файлы клипов по их "
                                  "названиям?"}},
        {TextId::TitlesNote, {"Each clip keeps the title that the list gives it; a clip without one is titled by its "
                              "file's path. You can change the titles in the packet editor.",
                              "Каждый клип получит название, данное ему в списке; клип без названия будет назван "
                              "путём к своему файлу. Изменить названия можно в окне создания пакета."}},
        {TextId::Yes, {"Yes", "Да"}},
        {TextId::No, {"No", "Нет"}},
        {TextId::Progress, {"Converting", "Преобразование"}},
    };
    // A reference into the static map, so the pair is not copied.
    const auto& [english, russianText] = texts.at(id);
    // The bytes are decoded as UTF-8, so the literals must be stored in that encoding for the
    // Cyrillic texts.
    return QString::fromUtf8(russian ? russianText : english);
}

} // namespace ovantis::converter
