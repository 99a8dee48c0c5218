#pragma once

#include <QByteArrayView>
#include <QString>

namespace ovantis {

// The text of a profile file's bytes: UTF-8 (with or without a byte order mark) when the
// bytes are valid UTF-8, otherwise Windows-1251, the code page of files made on Russian
// Windows.
QString DecodeIniText(QByteArrayView bytes);

} // namespace ovantis
