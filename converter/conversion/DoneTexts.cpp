/*
 * Builds the message shown after a conversion, in English or Russian. It gives the target's path,
 * the count of written items with the noun form that fits the count, the count of renamed clip
 * files when renaming was asked, and a warning when the source's encoding was a guess. English and
 * Russian pick the word form for a count, and DoneText chooses the noun by kind and joins the
 * parts in a fixed order.
 */
#include "DoneTexts.h"

namespace ovantis::converter {
namespace {

// The English word for `count` things: singular for one, plural otherwise.
QString English(int count, const char* one, const char* many)
{
    // Zero takes the plural as well: 0 gives "0 clips".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// The Russian word for `count` things: the form after 1 (21, 31 …), after 2 to 4 (22 …)
// and after 5 to 20 and the rest.
const char* RussianForm(int count, const char* one, const char* few, const char* many)
{
    // The last two digits are tested first because 11 to 14 end in 1 to 4 yet take the "many"
    // form. Traced: 111 gives lastTwo 11, so many; 121 gives lastTwo 21 and last 1, so one; 23
    // gives few; 25 and 0 give many.
    const int lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    return last >= 2 && last <= 4 ? few : many;
}

QString Russian(int count, const char* one, const char* few, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(RussianForm(count, one, few, many)));
}

} // namespace

QString DoneText(WrittenKind kind, const QString& target, const Outcome& outcome, bool renamingAsked, bool russian)
{
    const int written = outcome.written, renamed = outcome.renamed;
    QString text;
    if (russian) {
        const QString what = kind == WrittenKind::SheetTracks ? Russian(written, "дорожка", "дорожки", "дорожек")
                             : kind == WrittenKind::ListClips ? Russian(written, "клип", "клипа", "клипов")
                                                              : Russian(written, "часть или клип", "части или клипа", "частей или клипов");
        // Both arguments are filled in one pass, so a '%' sequence inside the target path is not
        // substituted again.
        text = QStringLiteral("Записан файл %1: %2").arg(target, what);
        // The renamed count is shown whenever renaming was asked, even at zero ("0 clip files
        // renamed"), so the user sees that nothing was renamed.
        if (renamingAsked)
            text += QStringLiteral(", %1 %2")
                        .arg(QString::fromUtf8(RussianForm(renamed, "переименован", "переименовано", "переименовано")),
                             Russian(renamed, "файл клипа", "файла клипов", "файлов клипов"));
        text += u'.';
        // The encoding's name is added only when the reader could not be sure of it, so the user
        // knows which titles to check.
        if (!outcome.encoding.certain)
            text += QStringLiteral(" Кодировка источника определена предположительно как %1: проверьте названия.")
                        .arg(outcome.encoding.name);
        return text;
    }
    const QString what = kind == WrittenKind::SheetTracks ? English(written, "track", "tracks")
                         : kind == WrittenKind::ListClips ? English(written, "clip", "clips")
                                                          : English(written, "part or clip", "parts or clips");
    text = QStringLiteral("Wrote %1: %2").arg(target, what);
    if (renamingAsked)
        text += QStringLiteral(", %1 renamed").arg(English(renamed, "clip file", "clip files"));
    text += u'.';
    if (!outcome.encoding.certain)
        text += QStringLiteral(" The source was read as %1, a guess: check the titles.").arg(outcome.encoding.name);
    return text;
}

} // namespace ovantis::converter
