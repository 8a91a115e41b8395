/*
 * Builds the text record of a golf course from its JSON description: keys and values in turn, each
 * ended by ";". fromJson writes the course data, the holes, the tee ratings and then the points,
 * in that fixed order, through one Writer that remembers the first error. Points are nested
 * records with separators of their own, "{" between fields and the section sign inside the
 * position. Any failure gives nullopt, never a partial record.
 */
#include "CourseRecord.h"

#include <QJsonArray>
#include <QStringList>
#include <cmath>

namespace {

const QString Section = QStringLiteral("\u00A7");

// Texts go into the record unescaped, so none may hold a separator of the record or of
// the reply around it.
bool isPlain(const QString& text) {
    // With a ";" in it, a name like "A;B" would become two tokens and shift every key and value
    // after it.
    for (const QString& separator :
         {QStringLiteral(";"), QStringLiteral("^"), QStringLiteral("{"), Section})
        if (text.contains(separator)) return false;
    return true;
}

// Only a text that is there gets the prefix: "green" becomes "l.green", and an empty one stays
// empty.
QString word(const QString& text) {
    return text.isEmpty() ? text : QStringLiteral("l.") + text;
}

// The sign is dropped because coordinate() gives the direction as a letter: -10.75 becomes
// "10.750000" with "W".
QString degrees(double value) {
    return QString::number(std::fabs(value), 'f', 6);
}

// Collects the tokens and the error state. Writing goes on after a failure, so callers must ask
// failed() before they use text().
class Writer {
public:
    explicit Writer(QString* error) : m_error(error) {}

    void pair(const QString& key, const QString& value) {
        if (!isPlain(value))
            failWith(QStringLiteral("value \"%1\" of %2 holds a separator").arg(value, key));
        m_tokens << key << value;
    }
    // A coordinate record: its own separators are checked where it is written.
    void nested(const QString& key, const QString& value) { m_tokens << key << value; }
    bool failed() const { return m_failed; }
    // Only the first message is kept, as later ones may follow from it. The error pointer may be
    // null; the failure is still noted.
    void failWith(const QString& message) {
        if (!m_failed && m_error) *m_error = message;
        m_failed = true;
    }
    QString text() const { return m_tokens.join(QLatin1Char(';')) + QLatin1Char(';'); }

private:
    QString* m_error;
    bool m_failed = false;
    QStringList m_tokens;
};

// A missing or non-numeric value counts as 0 and gives "0" without an error; a caller that must
// have the number checks it first.
QString number(const QJsonValue& value) {
    return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// Takes a hole counted from 0 and writes it that way, while its error message counts from 1.
std::optional<QString> coordinate(int hole, const QJsonObject& point, Writer& writer) {
    const QString object = point.value("object").toString();
    const QString on = point.value("on").toString();
    const QString side = point.value("side").toString();
    const QString description = point.value("description").toString();
    // Checked here because nested() checks nothing, and the finished record could not pass pair():
    // it holds "{" and section signs itself.
    for (const QString& text : {object, on, side, description}) {
        if (!isPlain(text)) {
            writer.failWith(QStringLiteral("point text \"%1\" holds a separator").arg(text));
            return std::nullopt;
        }
    }
    if (!point.value("lat").isDouble() || !point.value("lon").isDouble()) {
        writer.failWith(QStringLiteral("a point of hole %1 has no position").arg(hole + 1));
        return std::nullopt;
    }
    const double lat = point.value("lat").toDouble();
    const double lon = point.value("lon").toDouble();
    const QString position = QStringList{"CCNS", lat < 0 ? "S" : "N", "CCLA", degrees(lat),
                                         "CCEW", lon < 0 ? "W" : "E", "CCLO", degrees(lon)}
                                 .join(Section);
    return QStringList{
        "CCH",  QString::number(hole), "CCOB", word(object), "CCOO", word(on), "CCSF", word(side),
        "CCDE", word(description),     "CCCO", position}
        .join(QLatin1Char('{'));
}

} // namespace

namespace CourseRecord {

std::optional<QString> fromJson(const QJsonObject& course, QString* error) {
    Writer writer(error);
    // A missing or wrongly typed "holes" gives an empty array, so the test below covers that as
    // well.
    const QJsonArray holes = course.value("holes").toArray();
    if (course.value("name").toString().isEmpty() || holes.isEmpty()) {
        writer.failWith(QStringLiteral("a course needs a name and holes"));
        return std::nullopt;
    }

    writer.pair("C1", course.value("name").toString());
    writer.pair("C2", course.value("town").toString());
    writer.pair("C3", course.value("country").toString());
    writer.pair("CU", course.value("web").toString());
    writer.pair("C4", course.value("owner").toString());
    writer.pair("C5", QString::number(holes.size()));
    writer.pair("C6", "m");

    for (int h = 0; h < holes.size(); ++h) {
        const QJsonObject hole = holes[h].toObject();
        const QJsonObject lengths = hole.value("lengths").toObject();
        // Ten key numbers are set aside for each hole, six of them used: the first has par in C10,
        // index in C11 and lengths in C12 to C15; the second starts at C20.
        const int k = 10 + 10 * h;
        writer.pair(QStringLiteral("C%1").arg(k), number(hole.value("par")));
        writer.pair(QStringLiteral("C%1").arg(k + 1), number(hole.value("index")));
        int offset = 2;
        // The order fixes the keys: on the first hole yellow is C12 and blue is C15.
        for (const char* tee : {"yellow", "white", "red", "blue"})
            writer.pair(QStringLiteral("C%1").arg(k + offset++), number(lengths.value(tee)));
    }

    const QJsonObject tees = course.value("tees").toObject();
    for (const char* gender : {"men", "women"}) {
        const QJsonObject byTee = tees.value(gender).toObject();
        const QString g = gender[0] == 'm' ? "M" : "W";
        for (const char* tee : {"yellow", "white", "red", "blue"}) {
            const QJsonObject values = byTee.value(tee).toObject();
            // The loop carries on after a failure; the check at the end rejects the record.
            if (!values.value("rating").isDouble() || !values.value("slope").isDouble())
                writer.failWith(QStringLiteral("missing rating or slope for %1 %2")
                                    .arg(QLatin1String(gender), QLatin1String(tee)));
            // Keys end in the initials of gender and tee: men's yellow gives CRMY and CSMY,
            // women's blue CRWB and CSWB.
            const QString t = QString(QChar::fromLatin1(tee[0])).toUpper();
            writer.pair("CR" + g + t, QString::number(values.value("rating").toDouble(), 'f', 1));
            writer.pair("CS" + g + t, number(values.value("slope")));
        }
    }

    // Collected first because their count has to stand before them in the record.
    QStringList points;
    for (int h = 0; h < holes.size(); ++h) {
        for (const QJsonValue& point : holes[h].toObject().value("points").toArray()) {
            const auto record = coordinate(h, point.toObject(), writer);
            if (!record) return std::nullopt;
            points << *record;
        }
    }
    writer.pair("CGCOOCNT", QString::number(points.size()));
    // Every point repeats the same key, so a reader needs the count and the order to tell them
    // apart.
    for (const QString& point : points)
        writer.nested("CGCOO", point);

    if (writer.failed()) return std::nullopt;
    return writer.text();
}

} // namespace CourseRecord
