#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace ovantis::converter {

// Whether the bytes can be a text file: no control characters but tab, line feed,
// carriage return and the old end-of-file mark (Ctrl+Z).
bool LooksLikeText(QByteArrayView bytes);
// The same for a decoded text: a code page may map a byte to a control character, and
// what a reader accepts must read back once it is written as UTF-8.
bool LooksLikeText(QStringView text);

// The line (counted from 1, as SplitLines breaks them) of the first Ctrl-Z in `text`, 0
// when it holds none: a Ctrl-Z is text only as the end-of-file mark, left out when read.
int LineOfCtrlZ(QStringView text);

// The lines of `text`, broken at "\r\n", "\n" or "\r"; views into `text`.
QList<QStringView> SplitLines(QStringView text);

// Whether `text` begins with `prefix` (ASCII, in capitals), ignoring the case of ASCII
// letters: cheap enough for every line of a long list.
inline bool StartsWithIgnoringCase(QStringView text, QLatin1StringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'a' && c <= u'z' ? c - 32 : c) != char16_t(prefix[i].unicode()))
            return false;
    }
    return true;
}

// `text` as one line: line breaks become blanks.
QString OneLine(QStringView text);
// Appends `line` to `text` so.
void AppendOneLine(QString& text, QStringView line);

} // namespace ovantis::converter
