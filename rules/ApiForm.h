#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The web API's form request: named text fields, `cmd` always first, sent form-encoded.
namespace ApiForm {

// Name and value pairs in the order they are set (the same shape HttpRequest posts).
using Fields = QList<QPair<QString, QString>>;

// What a column without a value (SQL NULL) is sent as.
inline const QString NULL_TEXT = QStringLiteral("null");

// A database value as it is sent: text unchanged, whole numbers as decimal text, other
// numbers in their plain shortest form, a missing or null value as "null".
QString valueText(const QVariant& value);

// The request fields: `cmd` first, then the given fields in order.
Fields compose(const QString& cmd, const Fields& fields);

// The form body "name=value&...": every name and value UTF-8 and percent-encoded, only
// the unreserved characters (letters, digits, "-", ".", "_", "~") left as they are, so
// "+" never reaches a decoder that would read it as a blank.
QByteArray encode(const Fields& fields);

// Reads a form body back as any form decoder does ("+" is a blank); for the receiving end.
Fields decode(const QByteArray& body);

// The value of the first field called name; a null text when there is none.
QString value(const Fields& fields, const QString& name);

} // namespace ApiForm
