#include "ConverterTexts.h"

#include <map>

namespace ovantis::converter {

QString Text(TextId id, bool russian)
{
    static const std::map<TextId, std::pair<const char*, const char*>> texts = {
        {TextId::SourcePrompt, {"Please select file which one do you want to export...",
                                "Пожалуйста выберите файл, который вы хототе экспортировать..."}},
        {TextId::TargetPrompt, {"Please select enter file name...", "Пожалуйста укажите имя файла..."}},
        {TextId::Next, {"Next...", "Далее..."}},
        {TextId::Cancel, {"Cancel", "Отмена"}},
        {TextId::Ok, {"Ok", "Ok"}},
        {TextId::NameBox, {"filename", "filename"}},
        {TextId::SelectFirst, {"Please, select file first.", "Пожалуйста, сначала укажите файл."}},
        {TextId::RenameQuestion, {"Remember that you will lose your clip names. Rename files on a title of a clip.",
                                  "Помните, что вы потеряете названия клипов. Переименовать файлы по названию клипа."}},
        {TextId::TitlesNote, {"The titles of clips will be established on a title of files. You can interchange them "
                              "through a window of creation of a packet.",
                              "Названия клипов установятся по названию файлов. Вы сможете поменять их через окно "
                              "создания пакета."}},
        {TextId::Yes, {"Yes", "Да"}},
        {TextId::No, {"No", "Нет"}},
    };
    const auto& [english, russianText] = texts.at(id);
    return QString::fromUtf8(russian ? russianText : english);
}

} // namespace ovantis::converter
