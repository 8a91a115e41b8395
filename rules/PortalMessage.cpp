/*
 * Builds the request texts sent to the portal and takes its replies apart. The message functions
 * differ in their key and value pairs and all end in compose, some by way of directorySearch or
 * topicGet; frame then turns a finished text into the bytes to post. On the way back, field picks
 * one value by its position, and readDirectoryList uses it to reach the list it splits up. No
 * state is kept between calls.
 */
#include "rules/PortalMessage.h"

#include "rules/AppVersion.h"
#include "rules/NumberText.h"

#include <cmath>

namespace PortalMessage {

QString compose(const Pairs& pairs) {
    QString text;
    for (const auto& [key, value] : pairs) {
        // A "^" follows the value as well as the key, so an empty value still holds its place: A=1
        // and B="" give "A^1^B^^".
        text += key;
        text += QLatin1Char('^');
        text += value;
        text += QLatin1Char('^');
    }
    return text;
}

std::optional<QByteArray> frame(const QString& message) {
    const QByteArray bytes = message.toUtf8();
    // The limit applies to the UTF-8 bytes, not the characters, because the two length bytes can
    // count no further than 65,535.
    if (bytes.size() > MAX_MESSAGE_BYTES) return std::nullopt;
    QByteArray body;
    body.reserve(bytes.size() + 2);
    // High byte first: a message of 300 bytes starts with the bytes 1 and 44, as 1 * 256 + 44 =
    // 300.
    body.append(static_cast<char>((bytes.size() >> 8) & 0xFF));
    body.append(static_cast<char>(bytes.size() & 0xFF));
    body.append(bytes);
    return body;
}

static QString directorySearch(const QString& user, const QString& search) {
    return compose({{QStringLiteral("Subscriber"), user},
                    {QStringLiteral("M2T"), QStringLiteral("DirectoryListReq")},
                    {QStringLiteral("Topic"), QStringLiteral("Course")},
                    {QStringLiteral("DirListSearchString"), search}});
}

QString courseSearchByName(const QString& user, const QString& typed) {
    return directorySearch(user, QStringLiteral("NameSearch:") + typed);
}

QString courseSearchByCountry(const QString& user, const QString& typed) {
    return directorySearch(user, QStringLiteral("Country:") + typed);
}

// Shared by the course and player fetches; the subscriber is "Public" for public courses and the
// user otherwise.
static QString topicGet(const QString& subscriber, const QString& topic, const QString& id) {
    return compose({{QStringLiteral("Subscriber"), subscriber},
                    {QStringLiteral("M2T"), QStringLiteral("TopicGetReq")},
                    {QStringLiteral("Topic"), topic},
                    {QStringLiteral("TopicId"), id}});
}

QString publicCourseFetch(const QString& label) {
    return topicGet(QStringLiteral("Public"), QStringLiteral("Course"), label);
}

QString privateCourseFetch(const QString& user, const QString& topicId) {
    return topicGet(user, QStringLiteral("Course"), topicId);
}

QString playerDirectory(const QString& user) {
    return compose({{QStringLiteral("Subscriber"), user},
                    {QStringLiteral("M2T"), QStringLiteral("DirectoryListReq")},
                    {QStringLiteral("Topic"), QStringLiteral("Player")}});
}

QString playerFetch(const QString& user, const QString& label) {
    return topicGet(user, QStringLiteral("Player"), label);
}

QString playerStore(const QString& user, const QString& playerRecord) {
    return compose({{QStringLiteral("Subscriber"), user},
                    {QStringLiteral("Player"), playerRecord},
                    {QStringLiteral("M2T"), QStringLiteral("TopicStoreReq")},
                    {QStringLiteral("Topic"), QStringLiteral("Player")},
                    {QStringLiteral("UserAgent"), AppVersion::TEXT}});
}

QString roundStore(const QString& user, const QString& livePackage) {
    return compose({{QStringLiteral("Subscriber"), user},
                    {QStringLiteral("M2T"), QStringLiteral("TopicStoreReq")},
                    {QStringLiteral("Topic"), QStringLiteral("Round")},
                    {QStringLiteral("UserAgent"), AppVersion::TEXT},
                    {QStringLiteral("Round"), livePackage}});
}

QStringList fields(const QString& reply) {
    return reply.split(QLatin1Char('^'));
}

std::optional<QString> field(const QString& reply, int n) {
    // Found by scanning: splitting a long hostile reply would build a piece per "^".
    if (n < 0) return std::nullopt;
    qsizetype from = 0;
    for (int i = 0; i < n; ++i) {
        // Each round steps over one "^". In "a^b^" field 2 is the empty text after the last "^",
        // while field 3 runs out of separators and gives none.
        const qsizetype next = reply.indexOf(QLatin1Char('^'), from);
        if (next < 0) return std::nullopt;
        from = next + 1;
    }
    const qsizetype end = reply.indexOf(QLatin1Char('^'), from);
    // The last field has no closing "^"; a length of -1 then takes everything up to the end.
    return reply.mid(from, end < 0 ? -1 : end - from);
}

DirectoryList readDirectoryList(const QString& reply) {
    DirectoryList list;
    const std::optional<QString> listField = field(reply, 1);
    // A reply without field 1 leaves readable false, which tells a broken reply apart from a list
    // that is merely empty.
    if (!listField) return list;
    list.readable = true;
    const QStringView text(*listField);
    const QChar separator(0x00A7);
    const qsizetype countEnd = text.indexOf(separator);
    const double count =
        NumberText::parse(text.left(countEnd < 0 ? text.size() : countEnd).toString());
    // A count that is no number still counts as found; only a real 0 says that nothing matched.
    list.found = std::isnan(count) || count != 0;
    // Without a separator after the count there are no entries to read, although found may be
    // true.
    if (!list.found || countEnd < 0) return list;
    // Every piece that a separator closes is an entry; the text after the last one is not.
    for (qsizetype from = countEnd + 1;;) {
        // "2§A§B§" gives A and B, but "2§A§B" gives only A, because B is never closed.
        const qsizetype next = text.indexOf(separator, from);
        if (next < 0) break;
        // The loop runs on past the cap so that dropped holds the exact number of entries left
        // out.
        if (list.entries.size() < MAX_DIRECTORY_ENTRIES)
            list.entries.append(text.mid(from, next - from).toString());
        else
            ++list.dropped;
        from = next + 1;
    }
    return list;
}

} // namespace PortalMessage
