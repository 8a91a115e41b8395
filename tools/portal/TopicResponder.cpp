/*
 * Turns one topic message into one reply string. The message is first split into a key and value
 * table, then M2T and Topic together choose a branch that reads or changes the shared PortalData
 * and wraps the result in reply text. Branches are tried in order and each returns at once, so a
 * message that matches none falls through to the error reply. Nothing is kept here between calls:
 * a store shows in later replies only through PortalData.
 */
#include "TopicResponder.h"

#include "PortalData.h"

#include <QHash>
#include <QStringList>

namespace {

const QString Section = QStringLiteral("\u00A7");
const QString CourseLead = QStringLiteral("\r\n");

// Keys and values alternate; the first value of a key counts.
QHash<QString, QString> pairs(const QString& message) {
    const QStringList fields = message.split(QLatin1Char('^'));
    QHash<QString, QString> values;
    // Stopping at i + 1 drops a key without a value. "M2T^X^" splits into "M2T", "X" and "", and
    // the empty last field is ignored.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        if (!values.contains(fields[i])) values.insert(fields[i], fields[i + 1]);
    return values;
}

QString directoryList(const QStringList& labels) {
    // Labels "A" and "B" give "DirectoryListRes^2§A§B§^". The empty list needs its own form, as
    // the general one would yield "0§§^".
    if (labels.isEmpty()) return QStringLiteral("DirectoryListRes^0^");
    return QStringLiteral("DirectoryListRes^") + QString::number(labels.size()) + Section +
           labels.join(Section) + Section + QLatin1Char('^');
}

QString stored(bool ok) {
    return ok ? QStringLiteral("TopicStoreRes^OK^") : QStringLiteral("TopicStoreRes^FAILED^");
}

} // namespace

QString TopicResponder::reply(const QString& message) {
    const QHash<QString, QString> values = pairs(message);
    const QString subscriber = values.value("Subscriber");
    const QString request = values.value("M2T");
    const QString topic = values.value("Topic");

    if (request == "DirectoryListReq" && topic == "Course") {
        const QString search = values.value("DirListSearchString");
        // The prefix is 11 characters long, so mid(11) leaves just the search text; "Country:"
        // below has 8. The offsets must change with the prefixes.
        if (search.startsWith("NameSearch:"))
            return directoryList(m_data.courseLabelsByName(subscriber, search.mid(11)));
        if (search.startsWith("Country:"))
            return directoryList(m_data.courseLabelsByCountry(subscriber, search.mid(8)));
        return directoryList({});
    }
    if (request == "DirectoryListReq" && topic == "Player")
        return directoryList(m_data.playerLabels(subscriber));

    if (request == "TopicGetReq" && topic == "Course") {
        const auto course = m_data.course(subscriber, values.value("TopicId"));
        if (!course) return CourseLead + QStringLiteral("TopicGetRes^NotFound^");
        return CourseLead + QStringLiteral("TopicGetRes^Topic^Course^") + course->record +
               QLatin1Char('^');
    }
    if (request == "TopicGetReq" && topic == "Player") {
        const QString label = values.value("TopicId");
        const auto record = m_data.playerRecord(subscriber, label);
        if (!record) return QStringLiteral("TopicGetRes^NotFound^");
        return QStringLiteral("TopicGetRes^Topic^Player^TopicId^") + label + QLatin1Char('^') +
               *record + QLatin1Char('^');
    }

    // The key is tested first, so storePlayer is not called for a message without a Player field.
    if (request == "TopicStoreReq" && topic == "Player")
        return stored(values.contains("Player") &&
                      m_data.storePlayer(subscriber, values["Player"]));
    if (request == "TopicStoreReq" && topic == "Round") {
        // Only the presence of the Round key is tested, so an empty round value still reaches
        // storeRound.
        if (subscriber.isEmpty() || !values.contains("Round")) return stored(false);
        m_data.storeRound(subscriber, values["Round"]);
        return stored(true);
    }
    return QStringLiteral("Error^Unsupported request^");
}
