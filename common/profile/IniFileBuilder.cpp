/*
 * Writes lines straight into one UTF-8 buffer that grows by doubling, and keeps the character
 * count that IniDocument::AppendText checks against kMaxFileSize. Section and Key build a line
 * from parts. AppendLine copies plain ASCII directly and sends the rest through the shared
 * encoder, and Take hands the buffer over and resets the counts.
 */
#include "IniFileBuilder.h"

#include "IniDocument.h"
#include "IniText.h"

#include <algorithm>

namespace ovantis {

IniFileBuilder::IniFileBuilder(qsizetype characters)
    : utf8_(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
{
    bytes_.resize(std::max<qsizetype>(characters, 256) + 16);
}

void IniFileBuilder::Section(QStringView name) { AppendLine({u"[", TrimBlanks(name), u"]"}); }

void IniFileBuilder::Key(QStringView key, QStringView value)
{
    if (KeyNeedsEscape(key))
        AppendLine({EscapeKey(key), u"=", value});
    else
        AppendLine({key, u"=", value});
}

void IniFileBuilder::AppendLine(std::initializer_list<QStringView> parts)
{
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size();
    // The count adds one for the LF and is kept in characters, as the document counts them; once a
    // line does not fit, fits_ stays false and every later line is dropped too.
    if (!fits_ || characters_ + length + 1 > IniDocument::kMaxFileSize) {
        fits_ = false;
        return;
    }
    characters_ += length + 1;
    // Most lines are ASCII without line breaks: copied straight into the bytes.
    if (size_ + length + 1 > bytes_.size())
        bytes_.resize(std::max(size_ + length + 1, bytes_.size() * 2));
    char* out = bytes_.data() + size_;
    bool plain = true;
    // The low byte of each character is written on the chance that the line is plain; when it is
    // not, size_ stays where it was and these bytes are written over.
    for (const QStringView part : parts) {
        const char16_t* chars = part.utf16();
        for (qsizetype i = 0; i < part.size(); ++i) {
            const char16_t c = chars[i];
            plain = plain && c < 0x80 && c != u'\n' && c != u'\r';
            out[i] = char(c);
        }
        out += part.size();
    }
    if (plain) {
        *out++ = '\n';
        size_ = out - bytes_.constData();
        return;
    }
    line_.resize(length);
    char16_t* const first = reinterpret_cast<char16_t*>(line_.data());
    char16_t* end = first;
    for (const QStringView part : parts)
        end = std::copy(part.utf16(), part.utf16() + part.size(), end);
    std::replace_if(first, end, [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    // The line and its line end go out as two pieces, as the store writes them, so that
    // even text that is no valid UTF-16 comes out as the store's.
    Append(line_);
    Append(u"\n");
}

void IniFileBuilder::Append(QStringView text)
{
    const qsizetype room = utf8_.requiredSpace(text.size());
    if (size_ + room > bytes_.size())
        bytes_.resize(std::max(size_ + room, bytes_.size() * 2));
    size_ = AppendIniText(utf8_, bytes_.data() + size_, text) - bytes_.constData();
}

QByteArray IniFileBuilder::Take()
{
    bytes_.truncate(size_);
    size_ = 0;
    characters_ = 0;
    // Take moves the buffer out, so a builder used again starts from an empty one.
    if (HoldsFileNameBytes(bytes_))
        bytes_.prepend("\xEF\xBB\xBF");
    return std::move(bytes_);
}

} // namespace ovantis
