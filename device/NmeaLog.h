#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

class QIODevice;

// A walk recorded as an NMEA log: every fix with its time from the log's first fix.
class NmeaLog {
public:
    struct Fix {
        qint64 offsetMs = 0;
        double latitude = 0;  // signed decimal degrees, south negative
        double longitude = 0; // west negative
    };

    // Reads every sentence that carries a fix with its time; other lines are skipped. A
    // time earlier than the one before (a log put together from pieces) counts as that one.
    static NmeaLog read(QIODevice& device);

    bool isEmpty() const { return m_fixes.isEmpty(); }
    qsizetype size() const { return m_fixes.size(); }
    qint64 lengthMs() const { return m_fixes.isEmpty() ? 0 : m_fixes.last().offsetMs; }

    // Where the walk stands `elapsedMs` after its start: the last fix whose time has come.
    // After the last fix the walker stays there.
    std::optional<Fix> at(qint64 elapsedMs) const;

private:
    QList<Fix> m_fixes;
};
