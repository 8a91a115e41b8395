#include "rules/NumberText.h"

#include <QByteArray>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace NumberText {

QString plain(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0) return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What one pass over a decimal literal learns: whether it is one, and the power of ten
// of its leading digit, which tells an overflow from an underflow.
struct Literal {
    bool valid = false;
    bool zero = true;       // no non-zero digit in the mantissa
    long long position = 0; // power of ten of the first non-zero digit, plus one
};

// [digits][.digits][(e|E)[+-]digits], at least one mantissa digit; one pass, no
// backtracking.
Literal scan(QStringView text) {
    Literal literal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    qsizetype digits = 0;
    qsizetype integerDigits = 0;
    bool seenNonZero = false;
    while (i < n && isDigit(text[i])) {
        if (seenNonZero || text[i] != QLatin1Char('0')) {
            seenNonZero = true;
            ++integerDigits;
        }
        ++digits;
        ++i;
    }
    long long leadingFractionZeros = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            if (!seenNonZero && text[i] == QLatin1Char('0')) ++leadingFractionZeros;
            if (text[i] != QLatin1Char('0')) seenNonZero = true;
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return literal;
    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negative = text[i] == QLatin1Char('-');
            ++i;
        }
        if (i == n || !isDigit(text[i])) return literal;
        while (i < n && isDigit(text[i])) {
            // Far past any double's range either way; stop growing.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i].unicode() - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    if (i != n) return literal;
    literal.valid = true;
    literal.zero = !seenNonZero;
    literal.position = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    return literal;
}

} // namespace

double parse(const QString& text) {
    QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) return 0;
    double sign = 1;
    if (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-')) {
        if (t.front() == QLatin1Char('-')) sign = -1;
        t = t.mid(1);
    }
    if (t == QLatin1String("Infinity")) return sign * INFINITE;
    // Plain decimal text only: no "0x" hexadecimal, no group separators, no inf or nan
    // words.
    const Literal literal = scan(t);
    if (!literal.valid) return NOT_A_NUMBER;
    if (literal.zero) return 0;
    const QByteArray latin = t.toLatin1();
    double value = 0;
    const auto [end, error] =
        std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (error == std::errc::result_out_of_range) return literal.position > 0 ? sign * INFINITE : 0;
    if (error != std::errc() || end != latin.constData() + latin.size()) return NOT_A_NUMBER;
    return sign * value;
}

long long wholeNumber(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double limit = 9.0e18;
    if (value > limit) return static_cast<long long>(limit);
    if (value < -limit) return static_cast<long long>(-limit);
    return static_cast<long long>(std::trunc(value));
}

long long wholeNumber(const QString& text) {
    return wholeNumber(parse(text));
}

} // namespace NumberText
