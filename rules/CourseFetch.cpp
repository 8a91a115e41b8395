/*
 * Builds the portal message that asks for a course and reads the reply into the course's name and
 * stored text. The label alone decides, through isPrivate, which of the two messages is built.
 */
#include "rules/CourseFetch.h"

#include "rules/PortalMessage.h"

#include <QStringList>

namespace CourseFetch {

namespace {
const QString PRIVATE_MARK = QStringLiteral("(private)");

QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
    return text;
}
} // namespace

bool isPrivate(const QString& label) {
    // Some text must stand before the mark: a label that begins with it counts as public.
    return label.indexOf(PRIVATE_MARK) > 0;
}

QString message(const QString& label, const QString& user) {
    if (!isPrivate(label)) return PortalMessage::publicCourseFetch(label);
    return PortalMessage::privateCourseFetch(user,
                                             withoutFirst(label, QLatin1Char(' ') + PRIVATE_MARK));
}

std::optional<Course> read(const QString& reply) {
    const std::optional<QString> record = PortalMessage::field(reply, 3);
    const QStringList tokens = record ? record->split(QLatin1Char(';')) : QStringList();
    // The name is the second ";" part of the record, so with fewer than two parts there is no
    // course to return.
    if (tokens.size() < 2) return std::nullopt;
    // Only the first apostrophe goes, from the name and from the stored text alike.
    return Course{withoutFirst(tokens.at(1), QStringLiteral("'")),
                  withoutFirst(reply.mid(2), QStringLiteral("'"))};
}

} // namespace CourseFetch
