#pragma once

#include <QString>
#include <optional>

// The fetch of one course from the portal: which message a tapped label sends, and the
// row of `courses` that the reply gives.
namespace CourseFetch {

// A label is private when "(private)" stands in it after its first character.
bool isPrivate(const QString& label);
// The message for a tapped label: a private one is fetched as the user, with the label
// less its first " (private)" (blank included) as TopicId; any other as "Public", with
// the label unchanged.
QString message(const QString& label, const QString& user);

// The row the reply gives: `name` is token 1 of the course record (field 3, split on
// ";"), `data` the whole reply less its first two characters; each less its first
// apostrophe. None when field 3 is missing or holds no ";".
struct Course {
    QString name;
    QString data;
};
std::optional<Course> read(const QString& reply);

// Insert-or-replace of the course row, keyed on name, with two bound parameters.
inline const QString STORE_SQL = QStringLiteral("REPLACE INTO courses (name, data) VALUES (?, ?)");

} // namespace CourseFetch
