#include "BuildTexts.h"

namespace ovantis::disc {

const BuildTexts& BuildTextsFor(std::int16_t uiLanguage)
{
    static const BuildTexts english{QStringLiteral("Create directory"), QStringLiteral("Copy system files"),
                                    QStringLiteral("Copy packet "), QStringLiteral("Done"),
                                    QStringLiteral("Not copied: ")};
    static const BuildTexts russian{QStringLiteral("Созданы директории"), QStringLiteral("Скопированы системные файлы"),
                                    QStringLiteral("Скопирован пакет "), QStringLiteral("Готово"),
                                    QStringLiteral("Не скопирован: ")};
    return uiLanguage == 1 ? english : russian;
}

} // namespace ovantis::disc
