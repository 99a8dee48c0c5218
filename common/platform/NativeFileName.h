#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QUrl;

namespace ovantis {

// File names as this system keeps them: bytes, UTF-8 as a rule but not always (a name
// made by an old archive tool may be Latin-1 or Windows-1251). A name is held in a
// QString without losing a byte: UTF-8 is decoded as usual, and every byte that is not
// part of valid UTF-8 becomes the lone surrogate U+DC00 + byte (U+DC80 … U+DCFF), which
// valid UTF-8 never yields. Encoding turns those back into their bytes, so that
// bytes → name → bytes gives the same bytes.

// The name of `bytes` (a path or one of its parts).
QString DecodeFileName(QByteArrayView bytes);

// The bytes that `name` stands for. A lone surrogate outside U+DC80 … U+DCFF, which
// decoding never makes, is written as U+FFFD.
QByteArray EncodeFileName(QStringView name);

// Whether `name` holds bytes that are not UTF-8.
bool HasRawBytes(QStringView name);

// The name as it is shown to the user: each byte that is not UTF-8 shown as U+FFFD.
QString ReadableFileName(QStringView name);

// The "file://" URI of an absolute path, its bytes percent-encoded as they are.
QByteArray FileUri(QStringView absolutePath);
// The path of a "file:" URL, with the bytes its percent-encoding stands for.
QString LocalFileOfUrl(const QUrl& url);

} // namespace ovantis
