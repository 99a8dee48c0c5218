/*
 * Supplies the tutorial window's fixed texts and its stop messages, in Russian for language 2 and
 * in English for any other value; both functions build new strings on every call and keep no
 * state.
 */
#include "TutorialTexts.h"

namespace ovantis::tutorial {

TutorialTexts TextsFor(int uiLanguage)
{
    // The six lesson names follow LessonScript's order, index for index; the caption is the same
    // in both languages.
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

QString StoppedMessage(int uiLanguage, Place place)
{
    const bool russian = uiLanguage == 2;
    QString window;
    // Menus and the paste have messages of their own; every other place names a window, DiscWizard
    // and Prompt both giving the disc builder's name and the remaining places, Picker and
    // MainWindow among them, the default name.
    switch (place) {
    case Place::MenuItem:
    case Place::ContextMenuItem:
        return russian ? QStringLiteral("Урок остановлен: меню не открыто.")
                       : QStringLiteral("The lesson has stopped: the menu is not open.");
    case Place::PastedText:
        return russian ? QStringLiteral("Урок остановлен: текст не был вставлен.")
                       : QStringLiteral("The lesson has stopped: the text was not pasted.");
    case Place::PacketEditor: window = russian ? QStringLiteral("Создать пакет") : QStringLiteral("Create packet"); break;
    case Place::OptionsWindow: window = russian ? QStringLiteral("Опции") : QStringLiteral("Options"); break;
    case Place::DiscWizard:
    case Place::Prompt: window = QStringLiteral("Disc Maker"); break;
    default: window = QStringLiteral("!Ovantis!"); break;
    }
    // %1 takes the chosen window name, in «» quotes in Russian and double quotes in English.
    return russian ? QStringLiteral("Урок остановлен: окно «%1» не появилось.").arg(window)
                   : QStringLiteral("The lesson has stopped: the window \"%1\" did not appear.").arg(window);
}

} // namespace ovantis::tutorial
