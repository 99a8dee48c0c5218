/*
 * Returns the build log's texts for a language setting.
 */
#include "BuildTexts.h"

namespace ovantis::disc {

const BuildTexts& BuildTextsFor(std::int16_t uiLanguage)
{
    // Function-local statics live until the program ends, so the returned reference stays valid
    // for DiscBuild, which keeps it as a member.
    static const BuildTexts english{QStringLiteral("Create directory"), QStringLiteral("Copy system files"),
                                    QStringLiteral("Copy packet "), QStringLiteral("Done"),
                                    QStringLiteral("Not copied: "),
                                    QStringLiteral("Warning: no installer, the disc has no setup.deb"),
                                    QStringLiteral("Its copy is kept at: "),
                                    QStringLiteral("Another build is writing into "),
                                    QStringLiteral("Interrupted: nothing was put in place")};
    // Same field order as the English texts.
    static const BuildTexts russian{QStringLiteral("Созданы директории"), QStringLiteral("Скопированы системные файлы"),
                                    QStringLiteral("Скопирован пакет "), QStringLiteral("Готово"),
                                    QStringLiteral("Не скопирован: "),
                                    QStringLiteral("Внимание: нет установщика, на диске нет setup.deb"),
                                    QStringLiteral("Его копия сохранена в: "),
                                    QStringLiteral("В эту папку уже пишет другая сборка: "),
                                    QStringLiteral("Прервано: ничего не помещено на место")};
    // Only 1 chooses English: 0, 2 or any other value, negative ones too, gives Russian.
    return uiLanguage == 1 ? english : russian;
}

} // namespace ovantis::disc
