#include "TextEncoding.h"

#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ovantis::converter {
namespace {

// What the detector names, "" when it names nothing.
QByteArray DetectorsGuess(QByteArrayView bytes)
{
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), std::size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    return charset ? QByteArray(charset) : QByteArray();
}

bool IsCyrillic(QChar c) { return c.script() == QChar::Script_Cyrillic; }
bool IsLatin(QChar c) { return c.script() == QChar::Script_Latin; }

// Letters that the languages of Windows-1251 and Windows-1252 use.
bool IsCommonLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7) || (u >= 0x400 && u <= 0x45F)
           || u == 0x152 || u == 0x153 || u == 0x160 || u == 0x161 || u == 0x178 || u == 0x17D || u == 0x17E
           || u == 0x490 || u == 0x491;
}

// How unlike words the text looks: a word mixing Latin and Cyrillic letters, a Latin
// word made mostly of accented letters, a letter that neither code page's languages use,
// a sign inside a word or a control character each count against it.
int Oddness(QStringView text)
{
    int odd = 0;
    qsizetype start = 0;
    const auto endWord = [&](qsizetype end) {
        int latin = 0, accented = 0, cyrillic = 0;
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = text[i];
            if (IsCyrillic(c))
                ++cyrillic;
            else if (IsLatin(c)) {
                ++latin;
                accented += c.unicode() >= 0x80;
            }
            if (!IsCommonLetter(c))
                odd += 3;
            if (!c.isLetterOrNumber() && i > start && i + 1 < end)
                odd += 5; // "Caf¤s": a sign between letters
        }
        if (latin > 0 && cyrillic > 0)
            odd += 10;
        if (accented > 1 && accented * 2 > latin)
            odd += 4;
    };
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool gap = i == text.size() || text[i].isSpace() || text[i].isPunct() || text[i] == u'\\'
                         || text[i] == u'/' || text[i] == u'-';
        if (i < text.size() && (text[i].category() == QChar::Other_Control || text[i] == QChar::ReplacementCharacter))
            odd += 20;
        if (!gap)
            continue;
        if (i > start)
            endWord(i);
        start = i + 1;
    }
    return odd;
}

struct Reading {
    QString name;
    QString text;
    int oddness = 0;
};

std::optional<Reading> ReadAs(const QString& name, const char* codecName, QByteArrayView bytes)
{
    QStringDecoder decoder(codecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    const int oddness = Oddness(text);
    return Reading{name, std::move(text), oddness};
}

// The detector's names in the spelling a user knows.
QString ShownName(const QByteArray& charset)
{
    if (charset.startsWith("WINDOWS-"))
        return QStringLiteral("Windows-") + QString::fromLatin1(charset.sliced(8));
    if (charset.startsWith("IBM"))
        return QStringLiteral("CP") + QString::fromLatin1(charset.sliced(3));
    return QString::fromLatin1(charset);
}

} // namespace

bool HasUtf16Mark(QByteArrayView bytes) { return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"); }

namespace {

DecodedText DecodeWithoutEndMark(QByteArrayView bytes);

// Replaces each surrogate that is not half of a pair; whether there was one.
bool ReplaceLoneSurrogates(QString& text)
{
    bool replaced = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
        replaced = true;
    }
    return replaced;
}

} // namespace

DecodedText DecodeLegacyText(QByteArrayView bytes)
{
    DecodedText decoded = DecodeWithoutEndMark(bytes);
    qsizetype end = decoded.text.size();
    while (end > 0 && decoded.text[end - 1] == QChar(0x1A))
        --end;
    decoded.text.truncate(end);
    return decoded;
}

namespace {

DecodedText DecodeWithoutEndMark(QByteArrayView bytes)
{
    if (HasUtf16Mark(bytes)) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder utf16(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
        // A broken one is read as well as it goes and said to be uncertain: an odd last
        // byte, half a character, is left out, and a lone surrogate (which the decoder
        // passes on without an error) becomes the replacement character.
        QByteArrayView body = bytes.sliced(2);
        const bool odd = body.size() % 2 != 0;
        if (odd)
            body.chop(1);
        QString text = utf16(body);
        const bool lone = ReplaceLoneSurrogates(text);
        return {std::move(text), {little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE"), !odd && !lone && !utf16.hasError()}};
    }
    QByteArrayView body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(body);
    if (!utf8.hasError())
        return {std::move(text), {QStringLiteral("UTF-8"), true}};

    const QByteArray guess = DetectorsGuess(bytes);
    std::vector<Reading> readings;
    if (!guess.isEmpty() && guess != "ASCII" && guess != "UTF-8")
        if (std::optional<Reading> reading = ReadAs(ShownName(guess), guess.constData(), bytes))
            readings.push_back(std::move(*reading));
    for (const char* name : {"Windows-1252", "Windows-1251"})
        if (std::optional<Reading> reading = ReadAs(QString::fromLatin1(name), name, bytes))
            readings.push_back(std::move(*reading));
    if (readings.empty()) // a Qt without code pages: every byte a character
        return {QString::fromLatin1(bytes), {QStringLiteral("ISO-8859-1"), false}};

    // The least odd reading; among equal texts the code page the suite's users know.
    const Reading* best = &readings.front();
    for (const Reading& reading : readings)
        if (reading.oddness < best->oddness || (reading.oddness == best->oddness && reading.text == best->text))
            best = &reading;
    const bool detectorAgrees = !guess.isEmpty() && readings.front().name == ShownName(guess)
                                && readings.front().text == best->text;
    const bool alone = std::all_of(readings.begin(), readings.end(), [&](const Reading& other) {
        return other.text == best->text || other.oddness > best->oddness;
    });
    return {best->text, {best->name, detectorAgrees && alone}};
}

} // namespace

} // namespace ovantis::converter
