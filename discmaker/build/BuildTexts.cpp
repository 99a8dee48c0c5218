#include "BuildTexts.h"

namespace ovantis::disc {

const BuildTexts& BuildTextsFor(std::int16_t uiLanguage)
{
    static const BuildTexts english{QStringLiteral("Create directory"), QStringLiteral("Copy system files"),
                                    QStringLiteral("Copy packet "), QStringLiteral("Done"),
                                    QStringLiteral("Not copied: "),
                                    QStringLiteral("Warning: no installer, the disc has no setup.deb")};
    static const BuildTexts russian{QStringLiteral("Созданы директории"), QStringLiteral("Скопированы системные файлы"),
                                    QStringLiteral("Скопирован пакет "), QStringLiteral("Готово"),
                                    QStringLiteral("Не скопирован: "),
                                    QStringLiteral("Внимание: нет установщика, на диске нет setup.deb")};
    return uiLanguage == 1 ? english : russian;
}

} // namespace ovantis::disc
