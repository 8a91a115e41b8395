#pragma once

#include <QString>

// One entry of a per-hole array or of a course's par and index lists. A value keeps
// apart "never set", a number, a text (as read back from stored records) and a
// yes/no flag, because stored records write each kind differently.
class HoleValue {
public:
    enum class Kind { Unset, Number, Text, Flag };

    HoleValue() = default;
    HoleValue(double number) : m_kind(Kind::Number), m_number(number) {}
    HoleValue(int number) : m_kind(Kind::Number), m_number(number) {}
    HoleValue(long long number) : m_kind(Kind::Number), m_number(static_cast<double>(number)) {}
    HoleValue(const QString& text) : m_kind(Kind::Text), m_text(text) {}
    HoleValue(const char* text) : m_kind(Kind::Text), m_text(QString::fromUtf8(text)) {}
    static HoleValue flag(bool on);

    Kind kind() const { return m_kind; }
    bool isSet() const { return m_kind != Kind::Unset; }

    // The whole-number conversion: numbers and numeric texts cut toward zero,
    // anything else (unset, text that is no number) gives 0. A flag counts 1 or 0.
    int toInt() const;
    // True only for a flag that is on, or the text "true".
    bool isTrue() const;
    // The entry as stored records write it: "undefined" when never set, numbers in
    // their plain form, texts as they are, flags as "true" or "false".
    QString toText() const;

    bool operator==(const HoleValue& other) const = default;

private:
    Kind m_kind = Kind::Unset;
    double m_number = 0;
    QString m_text;
};
