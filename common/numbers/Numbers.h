#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace ovantis {

// The lenient conversion used wherever the suite reads a number it wrote as text: the
// leading number of the text (blanks before it skipped, a point or a comma as decimal
// separator, an optional exponent), 0 when the text does not start with one.
double LenientNumber(QStringView text);

// The strict conversion used for counts: the whole text (blanks around it allowed) must
// be a number; a fraction is rounded half to even. Empty text, trailing garbage and a
// result outside [minimum, maximum] give no value.
std::optional<std::int64_t> StrictInteger(QStringView text, std::int64_t minimum, std::int64_t maximum);

// A count as the suite's files store it: a strict 16-bit signed integer.
std::optional<std::int16_t> StrictInteger16(QStringView text);

// A lenient number as a loop count: truncated and held within [0, maximum]; 0 for NaN.
int CountWithin(double value, int maximum);

// Rounds to the nearest whole number (or to `decimals` places), ties going to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);

// The default text of a number: whole numbers without a point, fractions with a point,
// at most 15 significant digits ("12", "12.5", "-0.25").
QString NumberToText(double value);

// Formats a number with a picture of the kind "#####0.000", "000000.00" or "####0.##":
// '0' is a digit always shown, '#' a digit shown only when significant. Halves round away
// from zero. A '#'-only fraction whose digits all drop keeps its point ("5." for "0.##").
QString FormatNumber(double value, QStringView picture);

} // namespace ovantis
