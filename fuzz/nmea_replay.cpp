// The NMEA log that the position source replays (TARVIK_NMEA_LOG, "--walk"), read as the
// app reads it: only valid coordinates become fixes, their times never run backwards,
// and the walk's position at any moment is one of its fixes, reached on time.
#include "FuzzInput.h"

#include "device/NmeaLog.h"

#include <QBuffer>
#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const NmeaLog log = NmeaLog::read(device);

    FUZZ_CHECK(log.isEmpty() == (log.size() == 0));
    FUZZ_CHECK(log.lengthMs() >= 0);
    if (log.isEmpty()) {
        FUZZ_CHECK(!log.at(0).has_value());
        return 0;
    }
    // The walk at its start, at steps through it, at its end and long after.
    FUZZ_CHECK(log.at(-1)->offsetMs == 0);
    constexpr int STEPS = 64;
    const qint64 length = log.lengthMs();
    qint64 before = 0;
    for (int step = 0; step <= STEPS + 2; ++step) {
        const qint64 elapsed = step <= STEPS       ? length / STEPS * step
                               : step == STEPS + 1 ? length + 1
                                                   : std::numeric_limits<qint64>::max();
        const std::optional<NmeaLog::Fix> fix = log.at(elapsed);
        FUZZ_CHECK(fix.has_value());
        FUZZ_CHECK(std::isfinite(fix->latitude) && std::isfinite(fix->longitude));
        FUZZ_CHECK(fix->latitude >= -90 && fix->latitude <= 90);
        FUZZ_CHECK(fix->longitude >= -180 && fix->longitude <= 180);
        FUZZ_CHECK(fix->offsetMs >= before && fix->offsetMs <= elapsed);
        before = fix->offsetMs;
    }
    FUZZ_CHECK(log.at(length)->offsetMs == length);
    return 0;
}
