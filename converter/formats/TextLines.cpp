#include "TextLines.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ovantis::converter {

namespace {

// Whether a code below 0x20 is a control character of binary data: all but tab, line
// ends and Ctrl-Z.
constexpr std::array<unsigned char, 32> kBinaryControls = [] {
    std::array<unsigned char, 32> controls{};
    for (unsigned code = 0; code < 32; ++code)
        controls[code] = code != '\t' && code != '\n' && code != '\r' && code != 0x1A;
    return controls;
}();

// Whether no character of `text` is such a control; without a branch per character, since
// lists of many thousands of lines pass through here.
template <typename Char>
bool NoBinaryControls(const Char* text, qsizetype size)
{
    unsigned found = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto code = unsigned(text[i]);
        found |= unsigned(code < 0x20u) & kBinaryControls[code & 0x1Fu];
    }
    return found == 0;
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

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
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
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (qsizetype i = 0, size = line.size(); i < size; ++i)
        out[i] = (out[i] == u'\r' || out[i] == u'\n') ? u' ' : out[i];
}

} // namespace ovantis::converter
