#include "TextLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>

namespace ovantis::converter {

namespace {

// Whether a code below 0x20 is a control character of binary data: all but tab, line
// ends and Ctrl-Z.
constexpr std::array<bool, 32> kBinaryControls = [] {
    std::array<bool, 32> controls{};
    for (unsigned code = 0; code < 32; ++code)
        controls[code] = code != '\t' && code != '\n' && code != '\r' && code != 0x1A;
    return controls;
}();

// Lists of many thousands of lines pass through here, so text is scanned eight bytes at a
// time for characters below a bound, and only the words that hold one are looked at
// character by character. A word of 8 bytes or 4 UTF-16 characters holds a character
// below `bound` (at most 0x80) when the result is not 0 (it may flag a word falsely, never
// miss one).
template <typename Char>
std::uint64_t Below(std::uint64_t word, unsigned bound)
{
    constexpr std::uint64_t ones = sizeof(Char) == 1 ? 0x0101010101010101ull : 0x0001000100010001ull;
    constexpr std::uint64_t highs = ones << (8 * sizeof(Char) - 1);
    return (word - ones * bound) & ~word & highs;
}

// The index of the first character of text[from, size) below `bound` for which `hit` is
// true, or `size`.
template <typename Char, typename Hit>
qsizetype FindBelow(const Char* text, qsizetype from, qsizetype size, unsigned bound, Hit hit)
{
    constexpr qsizetype perWord = qsizetype(8 / sizeof(Char));
    qsizetype i = from;
    while (i < size) {
        if (i + perWord <= size) {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            if (!Below<Char>(word, bound)) {
                i += perWord;
                continue;
            }
        }
        for (const qsizetype end = std::min(size, i + perWord); i < end; ++i)
            if (unsigned(text[i]) < bound && hit(unsigned(text[i])))
                return i;
    }
    return size;
}

template <typename Char>
bool NoBinaryControls(const Char* text, qsizetype size)
{
    return FindBelow(text, 0, size, 0x20, [](unsigned code) { return kBinaryControls[code]; }) == size;
}

} // namespace

bool LooksLikeText(QByteArrayView bytes)
{
    return NoBinaryControls(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool LooksLikeText(QStringView text)
{
    return NoBinaryControls(text.utf16(), text.size());
}

int LineOfCtrlZ(QStringView text)
{
    const qsizetype at = text.indexOf(QChar(0x1A));
    if (at < 0)
        return 0;
    int line = 1;
    for (qsizetype i = 0; i < at; ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && text[i + 1] != u'\n'))
            ++line;
    return line;
}

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    const auto isLineEnd = [](unsigned code) { return code == u'\n' || code == u'\r'; };
    qsizetype start = 0;
    for (qsizetype i; (i = FindBelow(chars, start, size, u'\r' + 1, isLineEnd)) < size;) {
        lines.append(text.sliced(start, i - start));
        if (chars[i] == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

QString OneLine(QStringView text)
{
    QString line;
    AppendOneLine(line, text);
    return line;
}

void AppendOneLine(QString& text, QStringView line)
{
    const qsizetype start = text.size();
    text.append(line);
    const char16_t* chars = line.utf16();
    const auto isLineEnd = [](unsigned code) { return code == u'\n' || code == u'\r'; };
    if (FindBelow(chars, 0, line.size(), u'\r' + 1, isLineEnd) == line.size())
        return;
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    std::replace_if(out, out + line.size(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
}

} // namespace ovantis::converter
