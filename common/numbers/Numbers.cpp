/*
 * Converts between numbers and text. ScanNumber copies the leading number of a text into ASCII,
 * folding a comma into a point. ParseAscii reads that with std::from_chars and rejects errors and
 * non-finite results. LenientNumber and StrictInteger both build on these two and differ in how
 * much of the text must be the number. FormatNumber rounds on the 15 decimal digits that the
 * number's text shows, not on the binary value.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ovantis {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Scans a number at the start of `text` into a plain ASCII form ("-12.5e3") that
// std::from_chars reads. Returns how many characters of `text` it used (0: none).
qsizetype ScanNumber(QStringView text, std::string& ascii)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // '+' is read but not copied, since std::from_chars takes no leading '+'.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii += '-';
        ++i;
    }
    // Digits before and after the point are counted together, so ".5" and "5." are numbers while
    // "." or "-" alone are not.
    qsizetype digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits)
        ascii += char(text[i].unicode());
    // "3,25" becomes "3.25".
    if (i < n && (text[i] == u'.' || text[i] == u',')) {
        ascii += '.';
        ++i;
        for (; i < n && IsDigit(text[i]); ++i, ++digits)
            ascii += char(text[i].unicode());
    }
    // No digits means no number, even if a sign was read.
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype firstExponentDigit = j;
        for (; j < n && IsDigit(text[j]); ++j)
            exponent += char(text[j].unicode());
        // An exponent is kept only with at least one digit; in "12e" the 'e' stays unread, so the
        // scan returns 2 and StrictInteger rejects the text.
        if (j > firstExponentDigit) {
            ascii += exponent;
            i = j;
        }
    }
    return i;
}

std::optional<double> ParseAscii(const std::string& ascii)
{
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Out-of-range text such as "1e999" gives an error code and so no value.
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double LenientNumber(QStringView text)
{
    qsizetype start = 0;
    // Only spaces and tabs are skipped, and anything after the number is ignored: "  7 apples"
    // gives 7.
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    std::string ascii;
    if (ScanNumber(text.mid(start), ascii) == 0)
        return 0;
    return ParseAscii(ascii).value_or(0);
}

std::optional<std::int64_t> StrictInteger(QStringView text, std::int64_t minimum, std::int64_t maximum)
{
    const QStringView trimmed = text.trimmed();
    std::string ascii;
    // The scan must use the whole trimmed text: "12x" gives no value.
    if (trimmed.isEmpty() || ScanNumber(trimmed, ascii) != trimmed.size())
        return std::nullopt;
    const std::optional<double> value = ParseAscii(ascii);
    if (!value)
        return std::nullopt;
    // Rounding comes before the range check: "2.5" gives 2, "3.5" gives 4, and "32767.4" still
    // fits 16 bits.
    const double rounded = RoundHalfEven(*value);
    if (rounded < double(minimum) || rounded > double(maximum))
        return std::nullopt;
    return std::int64_t(rounded);
}

std::optional<std::int16_t> StrictInteger16(QStringView text)
{
    const auto value = StrictInteger(text, INT16_MIN, INT16_MAX);
    if (!value)
        return std::nullopt;
    return std::int16_t(*value);
}

int CountWithin(double value, int maximum)
{
    // Zero, negatives and NaN give 0; 3.9 gives 3; anything at or over maximum gives maximum.
    if (!(value > 0)) // also NaN
        return 0;
    return value >= double(maximum) ? maximum : int(value);
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals == 0)
        return std::nearbyint(value); // the default rounding mode sends ties to even
    const double scale = std::pow(10.0, decimals);
    // 0.125 to 2 places scales to 12.5, rounds to 12 and gives 0.12.
    return std::nearbyint(value * scale) / scale;
}

QString NumberToText(double value)
{
    // 0 and -0 compare equal here, so both give "0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString FormatNumber(double value, QStringView picture)
{
    const qsizetype point = picture.indexOf(u'.');
    const QStringView integerPicture = point < 0 ? picture : picture.left(point);
    const QStringView fractionPicture = point < 0 ? QStringView() : picture.mid(point + 1);
    // "####0.##" gives one required integer digit, two fraction places and no required fraction
    // digit.
    const qsizetype minimumIntegerDigits = integerPicture.count(u'0');
    const qsizetype fractionDigits = fractionPicture.size();
    const qsizetype requiredFractionDigits = fractionPicture.count(u'0');

    // Work on the decimal digits of the number (15 significant ones, as the number's
    // text shows it) so that a half rounds away from zero as written, not as stored.
    char buffer[64];
    // A non-finite value is formatted as zero.
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    // Scientific form with 14 decimals holds 15 significant digits: 12.5 gives
    // "1.25000000000000e+01", so the digits are "125000000000000" and the exponent is 1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2); // 15 digits
    const int exponent = std::stoi(scientific.substr(e + 1));

    // digits[k] has the weight 10^(exponent - k); place them around the point.
    std::string integerDigits, fractionText;
    const int integerCount = exponent + 1;
    if (integerCount > 0) {
        if (integerCount >= int(digits.size()))
            integerDigits = digits + std::string(integerCount - digits.size(), '0');
        else {
            integerDigits = digits.substr(0, integerCount);
            fractionText = digits.substr(integerCount);
        }
    } else {
        // 0.05 has exponent -2, so integerCount is -1 and the fraction becomes "0" followed by the
        // digits: "0500…".
        fractionText = std::string(-integerCount, '0') + digits;
    }
    if (integerDigits.empty())
        integerDigits = "0";

    // Round half away from zero at the last shown decimal.
    std::string kept = integerDigits + fractionText.substr(0, std::min<size_t>(fractionText.size(), fractionDigits));
    // Pads with zeros when the value has fewer fraction digits than the picture shows.
    kept += std::string(integerDigits.size() + fractionDigits - kept.size(), '0');
    // Only the first dropped digit decides, and the carry runs left through nines. 9.995 with
    // "0.00" keeps "999"; the dropped '5' makes it "1000", giving "10.00".
    if (size_t(fractionDigits) < fractionText.size() && fractionText[fractionDigits] >= '5') {
        int k = int(kept.size()) - 1;
        for (; k >= 0 && kept[k] == '9'; --k)
            kept[k] = '0';
        if (k >= 0)
            ++kept[k];
        else
            kept.insert(kept.begin(), '1');
    }
    std::string whole = kept.substr(0, kept.size() - fractionDigits);
    std::string fraction = kept.substr(kept.size() - fractionDigits);

    // Leading zeros go, then the picture's minimum comes back. 5 with "000000.00" gives
    // "000005.00". With no '0' before the point a zero whole part stays empty: 0.25 with "#.##"
    // gives ".25".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (qsizetype(whole.size()) < minimumIntegerDigits)
        whole.insert(0, minimumIntegerDigits - whole.size(), '0');
    while (qsizetype(fraction.size()) > requiredFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    // A value that rounds to all zeros loses its sign: -0.001 with "0.00" gives "0.00".
    const bool isZero = (whole + fraction).find_first_not_of('0') == std::string::npos;
    QString text;
    if (value < 0 && !isZero)
        text += u'-';
    text += QString::fromLatin1(whole);
    if (point >= 0)
        text += u'.' + QString::fromLatin1(fraction);
    return text;
}

} // namespace ovantis
