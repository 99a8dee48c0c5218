#include "TextLines.h"

#include <algorithm>

namespace ovantis::converter {

bool LooksLikeText(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != 0x1A;
    });
}

bool LooksLikeText(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != 0x1A;
    });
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
    if (line.contains(u'\r') || line.contains(u'\n'))
        std::replace_if(text.begin() + start, text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }, QChar(u' '));
}

} // namespace ovantis::converter
