/*
 * DecodeFileName keeps valid UTF-8 as text and turns each byte outside a sequence that
 * ValidSequence accepts into U+DC00 plus that byte; EncodeFileName reverses this, with AppendUtf8
 * writing every other character as UTF-8. Every loop over a name tests for a surrogate pair first,
 * because the low half of a real pair can itself lie in U+DC80 … U+DCFF and must not be taken for
 * a raw byte. ReadableFileName and the URI helpers build on these two conversions.
 */
#include "NativeFileName.h"

#include <QUrl>

namespace ovantis {
namespace {

constexpr char16_t kFirstRawByte = 0xDC80; // U+DC00 + 0x80: the first byte that UTF-8 may refuse
constexpr char16_t kLastRawByte = 0xDCFF;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when the bytes
// there are no valid sequence (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a code point beyond U+10FFFF).
int ValidSequence(QByteArrayView bytes, qsizetype at, char32_t& codePoint)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    // The second byte's bounds narrow for four lead bytes, which is how overlong forms, surrogates
    // and code points past U+10FFFF are refused before decoding.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // Leads 0x80 … 0xC1 (continuation bytes and overlong two-byte starts) and 0xF5 … 0xFF reach
    // the last branch and are never valid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // A sequence running past the end is refused before any byte beyond it is read.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(at + i)))
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    return length;
}

void AppendUtf8(QByteArray& bytes, char32_t codePoint)
{
    // Receives only code points up to U+10FFFF that are not surrogates: a pair yields at most
    // U+10FFFF and lone surrogates are turned into U+FFFD before the call.
    if (codePoint < 0x80) {
        bytes += char(codePoint);
    } else if (codePoint < 0x800) {
        bytes += char(0xC0 | (codePoint >> 6));
        bytes += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += char(0xE0 | (codePoint >> 12));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    } else {
        bytes += char(0xF0 | (codePoint >> 18));
        bytes += char(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    }
}

bool IsRawByte(char16_t unit) { return unit >= kFirstRawByte && unit <= kLastRawByte; }

bool HasSurrogate(QStringView name)
{
    for (QChar c : name)
        if (c.isSurrogate())
            return true;
    return false;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes)
{
    // Valid UTF-8 goes to the library's decoder; the loop runs only for names with at least one
    // invalid byte.
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // ASCII bytes are always copied as themselves, so no raw byte is below 0x80 and every raw
        // unit falls in U+DC80 … U+DCFF.
        if (lead < 0x80) {
            name += QChar(lead);
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        // For the bytes 0xE9 'a', 0xE9 opens a three-byte sequence that 'a' breaks, so 0xE9
        // becomes U+DCE9 and 'a' is then read as itself.
        if (const int length = ValidSequence(bytes, at, codePoint)) {
            name += QString::fromUcs4(&codePoint, 1);
            at += length;
        } else {
            // One byte at a time: whatever follows it may be valid again.
            name += QChar(char16_t(0xDC00 + lead));
            ++at;
        }
    }
    return name;
}

QByteArray EncodeFileName(QStringView name)
{
    // A name without surrogates holds no raw byte, so plain UTF-8 encoding gives its bytes.
    if (!HasSurrogate(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (IsRawByte(unit)) {
            // U+DCE9, for example, gives back the byte 0xE9.
            bytes += char(unit - 0xDC00);
        } else {
            AppendUtf8(bytes, QChar::isSurrogate(unit) ? kReplacement : char32_t(unit));
        }
    }
    return bytes;
}

bool HasRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A pair is skipped whole because its low half may lie in the raw range without standing
        // for a byte.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;
        else if (IsRawByte(unit))
            return true;
    }
    return false;
}

QString ReadableFileName(QStringView name)
{
    if (!HasSurrogate(name))
        return name.toString();
    QString readable;
    readable.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            readable += name.mid(i, 2);
            ++i;
        } else {
            // Raw bytes and any other lone surrogate show as U+FFFD; pairs are copied as both
            // halves.
            readable += QChar::isSurrogate(unit) ? QChar(char16_t(kReplacement)) : QChar(unit);
        }
    }
    return readable;
}

QByteArray FileUri(QStringView absolutePath)
{
    // What a path may hold as it is, as QUrl leaves it.
    return QByteArrayLiteral("file://") + EncodeFileName(absolutePath).toPercentEncoding("/!$&'()*+,;=:@[]");
}

QString LocalFileOfUrl(const QUrl& url)
{
    // The fully encoded path is ASCII, so toLatin1() loses nothing; undoing its percent-encoding
    // restores the raw bytes, so "%E9" from FileUri comes back as U+DCE9.
    return DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace ovantis
