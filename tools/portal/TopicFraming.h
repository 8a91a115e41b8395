#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The framing of a portal topic message body: two bytes holding the length of the UTF-8
// text (unsigned, most significant byte first), then exactly that text.
namespace TopicFraming {

// nullopt when the UTF-8 text is longer than 65,535 bytes.
std::optional<QByteArray> frame(const QString& message);

// nullopt when the body is shorter than its prefix, has bytes after the text, or the
// text is not valid UTF-8 (a last character cut short included).
std::optional<QString> unframe(const QByteArray& body);

} // namespace TopicFraming
