#pragma once

#include <QString>

class QDateTime;

// The texts that stamp a moment: a round's key and date, a tracked shot's time stamp.
namespace TimeStamp {

// The moment in local time as hour, ":", two-digit minutes, two blanks, day "/" month "/"
// year, nothing else padded: 9:05  3/7/2013.
QString text(const QDateTime& moment);

// Milliseconds since 1970 in decimal digits: the key of a new round.
QString roundKey(const QDateTime& moment);

} // namespace TimeStamp
