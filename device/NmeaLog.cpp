#include "device/NmeaLog.h"

#include <QGeoPositionInfo>
#include <QIODevice>
#include <QNmeaPositionInfoSource>
#include <algorithm>

namespace {
// Qt's NMEA reader, used for its sentence parser only: it is never started, so its own
// replay clock never runs.
class SentenceParser : public QNmeaPositionInfoSource {
public:
    SentenceParser() : QNmeaPositionInfoSource(SimulationMode) {}
    bool parse(const QByteArray& line, QGeoPositionInfo* info) {
        bool hasFix = false;
        return parsePosInfoFromNmeaData(line.constData(), int(line.size()), info, &hasFix) &&
               hasFix;
    }
};
} // namespace

NmeaLog NmeaLog::read(QIODevice& device) {
    NmeaLog log;
    SentenceParser parser;
    QDateTime first;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine(4096).trimmed();
        if (!line.startsWith('$')) continue;
        QGeoPositionInfo info;
        if (!parser.parse(line, &info)) continue;
        const QGeoCoordinate c = info.coordinate();
        if (!c.isValid() || !info.timestamp().isValid()) continue;
        if (!first.isValid()) first = info.timestamp();
        qint64 offset = first.msecsTo(info.timestamp());
        if (!log.m_fixes.isEmpty()) offset = std::max(offset, log.m_fixes.last().offsetMs);
        log.m_fixes.append({std::max<qint64>(offset, 0), c.latitude(), c.longitude()});
    }
    return log;
}

std::optional<NmeaLog::Fix> NmeaLog::at(qint64 elapsedMs) const {
    if (m_fixes.isEmpty()) return std::nullopt;
    // The first fix whose time is still to come; the one before it is where the walk is.
    const auto later =
        std::upper_bound(m_fixes.cbegin(), m_fixes.cend(), elapsedMs,
                         [](qint64 elapsed, const Fix& fix) { return elapsed < fix.offsetMs; });
    if (later == m_fixes.cbegin()) return m_fixes.first();
    return *(later - 1);
}
