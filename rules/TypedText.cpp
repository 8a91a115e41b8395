#include "rules/TypedText.h"

#include <QTextBoundaryFinder>

namespace TypedText {

namespace {

// Drops the refused characters and any half of a surrogate pair standing alone: stored
// text must always convert to valid UTF-8.
QString clean(QStringView text, const QString& refused) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && !refused.contains(c)) {
            out += c;
        }
    }
    return out;
}

} // namespace

QString cutToLength(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    if (limit <= 0) return QString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(limit);
    if (graphemes.isAtBoundary()) return text.left(limit);
    const qsizetype previous = graphemes.toPreviousBoundary();
    return text.left(qMax<qsizetype>(0, previous));
}

Edit accept(const QString& before, const QString& after, qsizetype cursor, const Policy& policy) {
    cursor = qBound<qsizetype>(0, cursor, after.size());
    // The edit changed the text between an unchanged head and the unchanged tail after the
    // cursor; what stands between them in `after` is what was typed or pasted.
    qsizetype tailSize = after.size() - cursor;
    if (tailSize > before.size() || !before.endsWith(QStringView(after).sliced(cursor)))
        tailSize = 0;
    const qsizetype headCap = qMin(cursor, before.size() - tailSize);
    qsizetype headSize = 0;
    while (headSize < headCap && before[headSize] == after[headSize])
        ++headSize;
    if (tailSize == 0) cursor = after.size();

    const QString head = clean(QStringView(after).first(headSize), policy.refusedCharacters);
    const QString tail = clean(QStringView(after).sliced(cursor), policy.refusedCharacters);
    QString added =
        clean(QStringView(after).sliced(headSize, cursor - headSize), policy.refusedCharacters);
    added = cutToLength(added, policy.limit - head.size() - tail.size());

    Edit kept{head + added + tail, head.size() + added.size()};
    if (policy.refusedValues.contains(kept.text))
        return {before, qMax<qsizetype>(0, before.size() - tailSize)};
    return kept;
}

} // namespace TypedText
