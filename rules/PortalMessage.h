#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// Portal topic messages: "key^value^" pairs, framed by the two-byte big-endian length
// of their UTF-8 bytes (a screen posts them with Screen::portal()), and the reading of
// the portal's replies.
namespace PortalMessage {

using Pairs = QList<QPair<QString, QString>>;

inline constexpr int MAX_MESSAGE_BYTES = 65535;

QString compose(const Pairs& pairs);
// The framed body; none when the message is longer than 65,535 bytes.
std::optional<QByteArray> frame(const QString& message);

// The messages, keys in the order the portal expects.
QString courseSearchByName(const QString& user, const QString& typed);
QString courseSearchByCountry(const QString& user, const QString& typed);
QString publicCourseFetch(const QString& label);
QString privateCourseFetch(const QString& user, const QString& topicId);
QString playerDirectory(const QString& user);
QString playerFetch(const QString& user, const QString& label);
QString playerStore(const QString& user, const QString& playerRecord);
QString roundStore(const QString& user, const QString& livePackage);

// Fields of a reply, split on "^" and numbered from 0.
QStringList fields(const QString& reply);
// Field n of a reply, or none when the reply is shorter.
std::optional<QString> field(const QString& reply, int n);

// No list shows more rows than this; a reply that lists more is cut here.
inline constexpr int MAX_DIRECTORY_ENTRIES = 2000;

// The directory list in field 1 of a reply.
struct DirectoryList {
    bool readable = false; // field 1 exists
    bool found = false;    // the count is not 0
    QStringList entries;   // pieces 1 to n-2, at most MAX_DIRECTORY_ENTRIES of them
    qsizetype dropped = 0; // entries past the cap
};
DirectoryList readDirectoryList(const QString& reply);

} // namespace PortalMessage
