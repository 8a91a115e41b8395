#pragma once

#include <QString>
#include <QStringList>

// What a text input keeps of an edit: refused characters and values, and the length cut.
namespace TypedText {

// The restore reply frames fields with "^" on both sides of it, so no stored value may be
// exactly this text ("^" itself is refused everywhere).
inline const QString RESTORE_FRAME = QStringLiteral("!_!");

struct Policy {
    QString refusedCharacters; // removed wherever they are typed or pasted
    QStringList refusedValues; // an edit that would leave exactly one of these is undone
    qsizetype limit = 32767;   // in UTF-16 units, as the text is stored
};

struct Edit {
    QString text;
    qsizetype cursor = 0;
};

// The longest start of `text` of at most `limit` UTF-16 units that ends between two whole
// characters: never inside a surrogate pair or a cluster of combining marks.
QString cutToLength(const QString& text, qsizetype limit);

// The text kept when an edit turned `before` into `after`, leaving the cursor at `cursor`
// (just after what was typed or pasted). Only what the edit added is cut to the limit, so
// text after the cursor stays; a lone half of a surrogate pair is never kept.
Edit accept(const QString& before, const QString& after, qsizetype cursor, const Policy& policy);

} // namespace TypedText
