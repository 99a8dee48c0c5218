/*
 * Supplies the wizard's localized texts and the numbers behind its fill gauge and summary.
 * Captions and messages are built once as function statics and picked by the language setting;
 * FillPercent and FillColumns turn used and disc sizes into a per cent and then into a bar length,
 * and SummaryLines draws the project's packets and clips as a text tree.
 */
#include "WizardTexts.h"

#include "numbers/Numbers.h"
#include "project/DiscProject.h"

#include <algorithm>
#include <limits>

namespace ovantis::disc {
namespace {

const QString kWriterProgram = QStringLiteral("K3b");

} // namespace

const WizardCaptions& WizardCaptionsFor(std::int16_t uiLanguage)
{
    // Fields are filled in the declaration order of WizardCaptions, so a new caption must go in at
    // the same place in both tables.
    static const WizardCaptions english{
        "Cancel", "Back", "Next", "Save project",
        "Welcome to Disc Maker!\nThis program will help you to create files for music Data CD. You need to select "
        "files and give them names.\nSelect create type:",
        "New project", "Load project", "Import group", "Select",
        "Select disk size:", "Select path to save files:",
        "Create your disk:", "Brake", "Picture", "Packets:", "Clips:", "Add", "Remove", "Up", "Down",
        "Disc Maker is ready to create files. Read this summary and click Next.", "Your disk:",
        "Please wait...", "After creating files you can copy them to Data CD with, for example, " + kWriterProgram};
    static const WizardCaptions russian{
        "Отмена", "Назад", "Далее", "Сохранить",
        "Добро пожаловать в Disc Maker!\nЭта программа поможит вам создать файлы для музыкального Data CD. Вам "
        "необходимо указать файлы и дать им имена.\nВыберите ососод создания.",
        "Новый проект", "Загрузить проект", "Импортировать группу", "Выбрать...",
        "Выберите дисковый размер:", "Выберите путь для сохранения файлов",
        "Создайте ваш диск:", "Разбивка", "Картинка", "Пакеты:", "Клипы:", "Добавить", "Удалить", "Вверх", "Вниз",
        "Disc Maker готов копирновать файлы. Прочитайте этот отчет и нажмите Далее.", "Ваш диск:",
        "Подождите", "После оздания файлов вы можете создать Data CD используя, например, " + kWriterProgram};
    // Only setting 2 gives Russian; every other value, 0 included, gives English.
    return uiLanguage == 2 ? russian : english;
}

const WizardMessages& WizardMessagesFor(std::int16_t uiLanguage)
{
    static const WizardMessages english{"No path!", "No space!", "Enter group name", "Enter clip name",
                                        "Enter position", true};
    static const WizardMessages russian{"Нет пути!", "Нет места!", "Введите имя группы", "Введите имя клипа",
                                        "Введите позицию", false};
    // Here only setting 1 gives English; any other value gives the Russian messages.
    return uiLanguage == 1 ? english : russian;
}

QString WizardMessages::LaterPosition(const QString& lastTime) const
{
    // With lastTime "12.5" the English prompt reads "Enter position ( > 12.5 )".
    return enterPosition + QStringLiteral(" ( > ") + lastTime + QStringLiteral(" )");
}

QString WizardMessages::UsedSpace(std::int16_t usedSize, std::int16_t discSize) const
{
    return english ? QStringLiteral("Use %1MB of %2MB").arg(usedSize).arg(discSize)
                   : QStringLiteral("Использовано %1МБ из %2МБ").arg(usedSize).arg(discSize);
}

std::int16_t FillPercent(std::int16_t usedSize, std::int16_t discSize)
{
    // A zero or negative disc size gives 0 rather than a division by zero.
    if (discSize <= 0)
        return 0;
    // Example: 350 MB of 700 gives 50; 1 MB of 700 gives 0.14, which rounds to 0.
    const double percent = RoundHalfEven(double(usedSize) / double(discSize) * 100.0);
    constexpr double limit = std::numeric_limits<std::int16_t>::max();
    // Clamped before the cast so that a tiny disc cannot overflow 16 bits: 32767 MB of 1 gives
    // 3276700, held at 32767.
    return std::int16_t(std::clamp(percent, -limit, limit));
}

int FillColumns(std::int16_t percent, int width)
{
    // Example: 50 % of 255 columns is 127.5, which rounds to 128.
    return int(RoundHalfEven(double(percent) / 100.0 * double(width)));
}

QStringList SummaryLines(const DiscProject& project)
{
    QStringList lines{QStringLiteral("!Ovantis!")};
    for (std::size_t i = 0; i < project.packets.size(); ++i) {
        // The last packet's clips drop the leading bar because no packet follows: packets A(x) and
        // B(y) give "|-- A", "|  |- x", "|-- B", "   |- y".
        const bool last = i + 1 == project.packets.size();
        lines << QStringLiteral("|-- ") + project.packets[i].name;
        for (const DiscClip& clip : project.packets[i].clips)
            lines << (last ? QStringLiteral("   |- ") : QStringLiteral("|  |- ")) + clip.name;
    }
    return lines;
}

} // namespace ovantis::disc
