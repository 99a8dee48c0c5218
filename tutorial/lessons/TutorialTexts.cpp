#include "TutorialTexts.h"

namespace ovantis::tutorial {

TutorialTexts TextsFor(int uiLanguage)
{
    if (uiLanguage == 2)
        return {QStringLiteral("Tutorial"),
                QStringLiteral("Выберите урок:"),
                QStringLiteral("Информация:"),
                QStringLiteral("Когда урок будет начат, курсор вашей мыши будет перемещаться, чтобы показать вам, что вы должны делать."),
                QStringLiteral("Начать"),
                QStringLiteral("Выход"),
                {QStringLiteral("Главное окно"), QStringLiteral("Открытие файлов"), QStringLiteral("Открытие пакетов и групп"),
                 QStringLiteral("Создание пакетов и групп"), QStringLiteral("Опции"), QStringLiteral("Disc Maker")}};
    return {QStringLiteral("Tutorial"),
            QStringLiteral("Select lesson:"),
            QStringLiteral("Information:"),
            QStringLiteral("When lesson will be start, the cursor of your mouse will be moved to show you what you need to do."),
            QStringLiteral("Start"),
            QStringLiteral("Exit"),
            {QStringLiteral("Main window"), QStringLiteral("Opening clips"), QStringLiteral("Opening packets and groups"),
             QStringLiteral("Creating packets and groups"), QStringLiteral("Options"), QStringLiteral("Disc Maker")}};
}

} // namespace ovantis::tutorial
