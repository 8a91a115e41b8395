/*
 * Formats a moment by hand from its local date and time parts, or as a count from the epoch.
 */
#include "rules/TimeStamp.h"

#include <QDateTime>

namespace TimeStamp {

QString text(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    return QString::number(time.hour()) + QLatin1Char(':') +
           QString::number(time.minute()).rightJustified(2, QLatin1Char('0')) +
           QLatin1String("  ") + QString::number(day.day()) + QLatin1Char('/') +
           QString::number(day.month()) + QLatin1Char('/') + QString::number(day.year());
}

QString roundKey(const QDateTime& moment) {
    // The count does not depend on the time zone; moments within one millisecond share a key.
    return QString::number(moment.toMSecsSinceEpoch());
}

} // namespace TimeStamp
