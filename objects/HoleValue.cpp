/*
 * Converts an entry according to its kind, which decides whether the number or the text field
 * counts. Numbers and flags share the number field, and NumberText does the parsing and
 * formatting.
 */
#include "objects/HoleValue.h"

#include "rules/NumberText.h"

#include <limits>

HoleValue HoleValue::flag(bool on) {
    HoleValue v;
    v.m_kind = Kind::Flag;
    v.m_number = on ? 1 : 0;
    return v;
}

int HoleValue::toInt() const {
    long long whole = 0;
    switch (m_kind) {
    case Kind::Unset:
        return 0;
    case Kind::Number:
    case Kind::Flag:
        whole = NumberText::wholeNumber(m_number);
        break;
    case Kind::Text:
        whole = NumberText::wholeNumber(m_text);
        break;
    }
    // The limits are applied while the value is still a long long, since narrowing first could
    // change it: 3000000000 becomes 2147483647.
    if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

// A number is never true here, not even 1, and the text must match exactly, so "TRUE" is false.
bool HoleValue::isTrue() const {
    if (m_kind == Kind::Flag) return m_number != 0;
    return m_kind == Kind::Text && m_text == QLatin1String("true");
}

QString HoleValue::toText() const {
    switch (m_kind) {
    case Kind::Unset:
        return QStringLiteral("undefined");
    case Kind::Number:
        return NumberText::plain(m_number);
    case Kind::Text:
        return m_text;
    case Kind::Flag:
        return m_number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}
