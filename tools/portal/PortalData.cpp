/*
 * Holds the portal's data in memory: loadSample() fills it from three JSON resources, and the
 * store methods add to it or replace entries. Courses are turned into records while loading and
 * sorted once, so the lists made from them come out in name order. What a subscriber sees of the
 * courses goes through visibleTo(), except in courseRecord() and courseNames(). Players are kept
 * per subscriber and found by a label taken from their record, backups by subscriber and table.
 */
#include "PortalData.h"

#include "CourseRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>
#include <algorithm>

namespace {

const QString PublicOwner = QStringLiteral("Public");

// A file that cannot be opened and one whose top level is not a JSON object both give nullopt, so
// loadSample() skips that part and goes on with the next.
std::optional<QJsonObject> readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Portal stand-in: cannot read %s", qPrintable(path));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qWarning("Portal stand-in: %s: %s", qPrintable(path), qPrintable(error.errorString()));
        return std::nullopt;
    }
    return document.object();
}

std::optional<QString> labelOf(const QString& record) {
    const QStringList tokens = record.split(QLatin1Char(';'));
    // The record "x;Ann;y;Lee" splits into four tokens and gives "Ann Lee"; with three tokens
    // there is no tokens[3] to read.
    if (tokens.size() < 4) return std::nullopt;
    return tokens[1] + QLatin1Char(' ') + tokens[3];
}

bool nameHolds(const PortalCourse& course, const QString& text) {
    return course.name.contains(text, Qt::CaseInsensitive);
}

bool countryBeginsWith(const PortalCourse& course, const QString& text) {
    return course.country.startsWith(text, Qt::CaseInsensitive);
}

} // namespace

void PortalData::loadSample() {
    if (const auto accounts = readJson(":/portal/data/accounts.json")) {
        for (const QJsonValue& account : accounts->value("accounts").toArray())
            m_passCodes.insert(account["userName"].toString(), account["passCode"].toString());
    }
    if (const auto courses = readJson(":/portal/data/courses.json")) {
        for (const QJsonValue& value : courses->value("courses").toArray()) {
            const QJsonObject course = value.toObject();
            QString error;
            const auto record = CourseRecord::fromJson(course, &error);
            if (!record) {
                qWarning("Portal stand-in: course \"%s\" left out: %s",
                         qPrintable(course["name"].toString()), qPrintable(error));
                continue;
            }
            const QString owner = course["owner"].toString();
            m_courses.append({course["name"].toString(), course["country"].toString(),
                              owner.isEmpty() ? PublicOwner : owner, *record});
        }
        // courseLabels() and courseNames() walk the list as it lies and rely on this order. Names
        // that differ only in case compare as equal and may come in either order.
        std::sort(m_courses.begin(), m_courses.end(), [](const auto& a, const auto& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
    }
    if (const auto players = readJson(":/portal/data/players.json")) {
        for (const QJsonValue& player : players->value("players").toArray()) {
            // Sample players follow the same rule as later ones: of two with one label for a
            // subscriber, the second replaces the first.
            if (!storePlayer(player["subscriber"].toString(), player["record"].toString()))
                qWarning("Portal stand-in: player record \"%s\" left out",
                         qPrintable(player["record"].toString()));
        }
    }
}

bool PortalData::acceptsLogin(const QString& userName, const QString& passCode) const {
    const auto found = m_passCodes.constFind(userName);
    // An unknown user is refused before the pass code is compared, so an empty one does not match
    // a missing entry.
    return found != m_passCodes.constEnd() && *found == passCode;
}

bool PortalData::visibleTo(const PortalCourse& course, const QString& subscriber) {
    return course.owner == PublicOwner || course.owner == subscriber;
}

// Both searches share this walk and differ only in the test passed as matches. A course that
// passes visibleTo() without being public belongs to the subscriber, hence the "(private)" mark.
QStringList PortalData::courseLabels(const QString& subscriber,
                                     bool (*matches)(const PortalCourse&, const QString&),
                                     const QString& text) const {
    QStringList labels;
    for (const PortalCourse& course : m_courses) {
        if (!visibleTo(course, subscriber) || !matches(course, text)) continue;
        labels << (course.owner == PublicOwner ? course.name : course.name + " (private)");
    }
    return labels;
}

QStringList PortalData::courseLabelsByName(const QString& subscriber, const QString& text) const {
    return courseLabels(subscriber, nameHolds, text);
}

QStringList PortalData::courseLabelsByCountry(const QString& subscriber,
                                              const QString& text) const {
    return courseLabels(subscriber, countryBeginsWith, text);
}

std::optional<PortalCourse> PortalData::course(const QString& subscriber,
                                               const QString& name) const {
    // A namesake the subscriber may not see is passed over, and the search goes on to the next
    // course of that name.
    for (const PortalCourse& course : m_courses)
        if (course.name == name && visibleTo(course, subscriber)) return course;
    return std::nullopt;
}

QString PortalData::courseRecord(const QString& name) const {
    for (const PortalCourse& course : m_courses)
        if (course.name == name) return course.record;
    return {};
}

QStringList PortalData::courseNames() const {
    QStringList names;
    for (const PortalCourse& course : m_courses)
        names << course.name;
    return names;
}

QStringList PortalData::playerLabels(const QString& subscriber) const {
    QStringList labels;
    for (const Player& player : m_players.value(subscriber))
        labels << player.label;
    return labels;
}

std::optional<QString> PortalData::playerRecord(const QString& subscriber,
                                                const QString& label) const {
    for (const Player& player : m_players.value(subscriber))
        if (player.label == label) return player.record;
    return std::nullopt;
}

bool PortalData::storePlayer(const QString& subscriber, const QString& record) {
    const auto label = labelOf(record);
    if (!label || subscriber.isEmpty()) return false;
    // operator[] makes an empty list for a new subscriber, so the refusals come first and leave no
    // entry behind.
    QList<Player>& players = m_players[subscriber];
    for (Player& player : players) {
        if (player.label == *label) {
            player.record = record;
            return true;
        }
    }
    players.append({*label, record});
    return true;
}

void PortalData::storeRound(const QString& subscriber, const QString& package) {
    m_rounds.append({subscriber, package});
}

void PortalData::storeBackupRecord(const QString& subscriber, const QString& table,
                                   const QStringList& fields) {
    if (fields.isEmpty()) return;
    BackupTable& backup = m_backups[subscriber + QLatin1Char('\t') + table];
    // The first field is the key. Storing {"7","a"}, {"8","b"} and {"7","c"} leaves {"7","c"} at
    // index 0 and {"8","b"} at index 1.
    const auto at = backup.byKey.constFind(fields.first());
    if (at != backup.byKey.constEnd()) {
        backup.records[*at] = fields;
        return;
    }
    // The size before the append is the index the new record will get, so the order of these two
    // lines matters. Records are not removed, which keeps the stored indexes valid.
    backup.byKey.insert(fields.first(), backup.records.size());
    backup.records.append(fields);
}

QList<QStringList> PortalData::backupRecords(const QString& subscriber,
                                             const QString& table) const {
    return m_backups.value(subscriber + QLatin1Char('\t') + table).records;
}
