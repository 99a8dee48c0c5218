#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

namespace ovantis {

// The text of a profile file's bytes: UTF-8 (with or without a byte order mark) when the
// bytes are valid UTF-8, otherwise Windows-1251, the code page of files made on Russian
// Windows. A file name's byte that is not UTF-8, held as U+DC80 … U+DCFF (see
// platform/NativeFileName.h), is written as that character's three bytes ED B2 80 …
// ED B3 BF in a file that starts with a UTF-8 mark; such a file still reads as UTF-8,
// the character coming back. Without the mark the same bytes are Windows-1251 text
// ("ні…"), as a file made on Windows holds them.
QString DecodeIniText(QByteArrayView bytes);

// Whether written bytes hold a file name's byte in its three-byte form (ED B2 and ED B3
// occur in no valid UTF-8). A writer starts such a file with a UTF-8 mark.
bool HoldsFileNameBytes(QByteArrayView bytes);

// Writes `text` as a profile file holds it at `out` (room for utf8.requiredSpace(size)
// bytes) and returns the end: ASCII as it is, a held file-name byte in its three-byte
// form, other text through `utf8`, which must be stateless so that half a character at
// the end of one piece becomes a replacement character there and never reaches the next.
char* AppendIniText(QStringEncoder& utf8, char* out, QStringView text);

// The character as names are compared without regard to case: ASCII letters lowered,
// others folded as Unicode folds them.
char32_t FoldedCase(QChar c);

// The text without the blanks and tabs around it; other white space (a no-break space)
// is part of a value.
QStringView TrimBlanks(QStringView text);

// A key as it is written into a file, so that it reads back as the same key whatever it
// holds: '=' and line breaks anywhere, a '[' or ';' at its start and a blank at either
// end become %XX (their code in hex), and so does a '%' that is followed by two hex
// digits. Every other key, a plain word in particular, stays as it is, so keys written
// by other programs are found as before.
QString EscapeKey(QStringView key);
// Whether EscapeKey changes the key.
bool KeyNeedsEscape(QStringView key);

} // namespace ovantis
