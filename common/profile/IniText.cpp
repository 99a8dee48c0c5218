#include "IniText.h"

#include <QStringDecoder>

#include <optional>

namespace ovantis {
namespace {

// The three-byte form a character U+DC80 … U+DCFF is written in (see IniText.h).
bool IsRawByteForm(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    return at + 2 < bytes.size() && byte(at) == 0xED && (byte(at + 1) == 0xB2 || byte(at + 1) == 0xB3)
        && (byte(at + 2) & 0xC0) == 0x80;
}

// UTF-8 text that also holds file-name bytes in their three-byte form; nothing when
// anything else in it is not UTF-8.
std::optional<QString> DecodeWithRawByteForms(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    const auto takeRun = [&](qsizetype end) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text += utf8(bytes.sliced(runStart, end - runStart));
        return !utf8.hasError();
    };
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (!IsRawByteForm(bytes, at))
            continue;
        if (!takeRun(at))
            return std::nullopt;
        const auto second = static_cast<unsigned char>(bytes[at + 1]), third = static_cast<unsigned char>(bytes[at + 2]);
        text += QChar(char16_t(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F)));
        at += 2;
        runStart = at + 1;
    }
    if (!takeRun(bytes.size()))
        return std::nullopt;
    return text;
}

} // namespace

QString DecodeIniText(QByteArrayView bytes)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (marked)
        bytes = bytes.sliced(3);
    // The mark is skipped above, once: a second one is text.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text = QString(); // released before the second reading
    if (marked)
        if (std::optional<QString> withRawBytes = DecodeWithRawByteForms(bytes))
            return *std::move(withRawBytes);
    QStringDecoder windows1251("windows-1251");
    if (windows1251.isValid())
        return windows1251(bytes);
    return QString::fromLatin1(bytes); // a Qt built without ICU: keep every byte as a character
}

bool HoldsFileNameBytes(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf('\xED'); at >= 0 && at + 1 < bytes.size(); at = bytes.indexOf('\xED', at + 1)) {
        const char next = bytes[at + 1];
        if (next == '\xB2' || next == '\xB3')
            return true;
    }
    return false;
}

char32_t FoldedCase(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? u + 32 : u;
    return QChar::toCaseFolded(char32_t(u));
}

QStringView TrimBlanks(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

namespace {

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool Escaped(QStringView key, qsizetype at)
{
    const QChar c = key[at];
    if (c == u'=' || c == u'\n' || c == u'\r')
        return true;
    if (c == u'%')
        return at + 2 < key.size() && IsHexDigit(key[at + 1]) && IsHexDigit(key[at + 2]);
    const bool blank = c == u' ' || c == u'\t';
    if (at == 0 && (blank || c == u'[' || c == u';'))
        return true;
    return blank && at == key.size() - 1;
}

} // namespace

bool KeyNeedsEscape(QStringView key)
{
    for (qsizetype at = 0; at < key.size(); ++at)
        if ((key[at] <= u'=' || key[at] == u'[') && Escaped(key, at)) // letters never are
            return true;
    return false;
}

QString EscapeKey(QStringView key)
{
    QString escaped;
    escaped.reserve(key.size() + 6);
    for (qsizetype at = 0; at < key.size(); ++at) {
        if (Escaped(key, at))
            escaped += u'%' + QString::number(key[at].unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            escaped += key[at];
    }
    return escaped;
}

namespace {

// The encoder's bytes, except that a file name's byte held as U+DC80 … U+DCFF (a lone
// surrogate, which the encoder would replace) is written in its three-byte form, which
// DecodeIniText reads back. A whole surrogate pair is a character like any other.
char* AppendHeldBytesAndText(QStringEncoder& utf8, char* out, QStringView text)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (unit < 0xDC80 || unit > 0xDCFF)
            continue;
        out = utf8.appendToBuffer(out, text.sliced(runStart, i - runStart));
        *out++ = char(0xED);
        *out++ = char(0x80 | ((unit >> 6) & 0x3F));
        *out++ = char(0x80 | (unit & 0x3F));
        runStart = i + 1;
    }
    return utf8.appendToBuffer(out, text.sliced(runStart));
}

} // namespace

char* AppendIniText(QStringEncoder& utf8, char* out, QStringView text)
{
    // Most text is ASCII: copied byte by byte, the encoder taking over for text that is not.
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= chars[i];
    if (any >= 0x80)
        return AppendHeldBytesAndText(utf8, out, text);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(chars[i]);
    return out + size;
}

} // namespace ovantis
