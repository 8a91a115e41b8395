// The NMEA log that the position source replays: each sentence as the replay reads it,
// and only valid coordinates reach the screens.
#include "FuzzInput.h"

#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <cmath>

namespace {
class Reader : public QNmeaPositionInfoSource {
public:
    Reader() : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode) {}
    bool read(const QByteArray& sentence, QGeoPositionInfo* info, bool* hasFix) {
        return parsePosInfoFromNmeaData(sentence.constData(), int(sentence.size()), info, hasFix);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Reader reader;
    for (const QByteArray& line : fuzzBytes(data, size).split('\n')) {
        QGeoPositionInfo info;
        bool hasFix = false;
        if (!reader.read(line, &info, &hasFix)) continue;
        // What the position source lets through to the screens.
        if (!info.isValid() || !info.coordinate().isValid()) continue;
        const double lat = info.coordinate().latitude();
        const double lon = info.coordinate().longitude();
        FUZZ_CHECK(std::isfinite(lat) && std::isfinite(lon));
        FUZZ_CHECK(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180);
    }
    return 0;
}
