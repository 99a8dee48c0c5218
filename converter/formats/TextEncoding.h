#pragma once

#include <QByteArrayView>
#include <QString>

namespace ovantis::converter {

// How the bytes of a list or sheet were read.
struct TextEncoding {
    QString name;        // "UTF-8", "Windows-1251", "Windows-1252", …
    bool certain = true; // false: the best reading of bytes that fit several code pages
};

struct DecodedText {
    QString text;
    TextEncoding encoding;
};

// UTF-8 (with or without a byte order mark) when the bytes are valid UTF-8; otherwise the
// eight-bit code page that a detector names, checked against Windows-1251 and Windows-1252
// (the lists and sheets of Russian and Western Windows): the reading whose words look
// like words wins, and it is certain only when the detector named it.
// A text with a UTF-16 byte order mark (little or big endian, as some Windows programs
// write lists) is read as UTF-16; one with an odd last byte or a lone surrogate is
// uncertain, and neither half character reaches the text. A Ctrl-Z at the very end (the end-of-file mark of DOS
// editors) is left out.
DecodedText DecodeLegacyText(QByteArrayView bytes);

// Whether the bytes begin with a UTF-16 byte order mark: such text holds NUL bytes.
bool HasUtf16Mark(QByteArrayView bytes);

} // namespace ovantis::converter
