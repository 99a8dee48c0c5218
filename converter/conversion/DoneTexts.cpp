#include "DoneTexts.h"

namespace ovantis::converter {

QString DoneText(WrittenKind kind, const QString& target, const Outcome& outcome, bool renamingAsked, bool russian)
{
    QString text;
    if (russian) {
        const char* what = kind == WrittenKind::SheetTracks ? "дорожек" : "клипов";
        text = QStringLiteral("Записан файл %1: %2 — %3").arg(target, QString::fromUtf8(what)).arg(outcome.written);
        if (renamingAsked)
            text += QStringLiteral(", переименовано файлов клипов — %1").arg(outcome.renamed);
        text += u'.';
        if (!outcome.encoding.certain)
            text += QStringLiteral(" Кодировка источника определена предположительно как %1: проверьте названия.")
                        .arg(outcome.encoding.name);
        return text;
    }
    const char* what = kind == WrittenKind::SheetTracks ? "tracks" : kind == WrittenKind::ListClips ? "clips" : "parts or clips";
    text = QStringLiteral("Wrote %1: %2 %3").arg(target).arg(outcome.written).arg(QString::fromLatin1(what));
    if (renamingAsked)
        text += QStringLiteral(", %1 clip files renamed").arg(outcome.renamed);
    text += u'.';
    if (!outcome.encoding.certain)
        text += QStringLiteral(" The source was read as %1, a guess: check the titles.").arg(outcome.encoding.name);
    return text;
}

} // namespace ovantis::converter
