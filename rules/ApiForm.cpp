/*
 * Turns database values into text and carries ordered name and value pairs to and from a form
 * body. For sending, compose puts the command in front and encode writes the bytes. For receiving,
 * decode rebuilds the pairs and value searches them.
 */
#include "rules/ApiForm.h"

#include "rules/NumberText.h"

namespace ApiForm {

QString valueText(const QVariant& value) {
    // Checked before the type, since a null integer would otherwise come out as "0".
    if (!value.isValid() || value.isNull()) return NULL_TEXT;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::plain(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

Fields compose(const QString& cmd, const Fields& fields) {
    Fields out;
    out.reserve(fields.size() + 1);
    out.append({QStringLiteral("cmd"), cmd});
    out.append(fields);
    return out;
}

QByteArray encode(const Fields& fields) {
    QByteArray out;
    for (const auto& [name, text] : fields) {
        // Works as the first-field test because every field adds at least "=".
        if (!out.isEmpty()) out += '&';
        out += name.toUtf8().toPercentEncoding();
        out += '=';
        out += text.toUtf8().toPercentEncoding();
    }
    return out;
}

static QString decodePart(QByteArray part) {
    // Must precede percent-decoding: "a+b%2Bc" becomes "a b+c", while the other order would blank
    // the encoded plus too.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

Fields decode(const QByteArray& body) {
    Fields out;
    if (body.isEmpty()) return out;
    for (const QByteArray& item : body.split('&')) {
        if (item.isEmpty()) continue;
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c".
        const qsizetype eq = item.indexOf('=');
        if (eq < 0)
            out.append({decodePart(item), QString("")});
        else
            out.append({decodePart(item.left(eq)), decodePart(item.mid(eq + 1))});
    }
    return out;
}

QString value(const Fields& fields, const QString& name) {
    for (const auto& [fieldName, text] : fields)
        if (fieldName == name) return text;
    return QString();
}

} // namespace ApiForm
