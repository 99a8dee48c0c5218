#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ovantis {

// The text of a profile file's bytes: UTF-8 (with or without a byte order mark) when the
// bytes are valid UTF-8, otherwise Windows-1251, the code page of files made on Russian
// Windows.
QString DecodeIniText(QByteArrayView bytes);

// The text without the blanks and tabs around it; other white space (a no-break space)
// is part of a value.
QStringView TrimBlanks(QStringView text);

} // namespace ovantis
