#include "rules/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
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

double parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    // A plain decimal literal only: no group separators, no "inf" or "nan" words.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9a-fA-F]+$"));
    if (t == QLatin1String("Infinity") || t == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
    bool ok = false;
    if (hex.match(t).hasMatch()) {
        const double v = static_cast<double>(t.mid(2).toULongLong(&ok, 16));
        return ok ? v : std::numeric_limits<double>::quiet_NaN();
    }
    if (!decimal.match(t).hasMatch()) return std::numeric_limits<double>::quiet_NaN();
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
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
