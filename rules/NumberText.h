#pragma once

#include <QString>

// Number <-> text conversions with the semantics the stored records rely on.
namespace NumberText {

// The plain shortest decimal form: 4, 4.5, 100000, -0 as "0", NaN as "NaN".
QString plain(double value);

// Reads a text as a number the way the stored records expect: blanks around it are
// ignored, an empty or blank text is 0, a plain decimal literal or "Infinity" (either
// signed) is its value, anything else ("0x10", "1,000", "inf", "abc") is NaN. A literal
// too large for a double reads as an infinity, one too small as 0. Linear in the length
// of the text, however long.
double parse(const QString& text);

// Cuts toward zero to a whole number; NaN and infinities give 0.
long long wholeNumber(double value);

// parse() followed by wholeNumber().
long long wholeNumber(const QString& text);

} // namespace NumberText
