/*
 * Delivers positions to the setup's callback from one of two sources: a log replayed by a timer,
 * or the device's default positioning source. Creation settles which one is used, and the other
 * pointer stays null, so the remaining methods branch on the pointers. The interval and the active
 * flag are kept here, so an interval set while stopped takes effect at the next start.
 */
#include "device/DevicePositions.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QTimer>

DevicePositions* DevicePositions::create(const DeviceSeam::PositionSetup& setup) {
    auto* positions = new DevicePositions(setup);
    // A log that cannot be read or holds no fix falls through to the device source; the caller
    // gets null only when that is missing too.
    if ((!setup.nmeaLog.isEmpty() && positions->openReplay(setup.nmeaLog)) ||
        positions->openDefaultSource())
        return positions;
    delete positions;
    return nullptr;
}

bool DevicePositions::openReplay(const QString& file) {
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly)) {
        m_setup.log(QStringLiteral("Cannot read the position log ") + file);
        return false;
    }
    m_log = NmeaLog::read(device);
    if (m_log.isEmpty()) {
        m_setup.log(QStringLiteral("The position log holds no fix: ") + file);
        return false;
    }
    // Made only once the log is known to hold a fix, since a non-null timer is what marks this
    // object as a replay.
    m_replay = new QTimer(this);
    connect(m_replay, &QTimer::timeout, this, &DevicePositions::deliverReplayFix);
    m_setup.log(QStringLiteral("Replaying %1 positions over %2 s from %3")
                    .arg(m_log.size())
                    .arg(m_log.lengthMs() / 1000)
                    .arg(file));
    return true;
}

bool DevicePositions::openDefaultSource() {
    m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source) return false;
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) {
                if (!info.isValid() || !info.coordinate().isValid()) return;
                // The fix is Qt's pending one, passed by reference: a listener that asks
                // for its next interval resets it, so the coordinates are copied first.
                const double latitude = info.coordinate().latitude();
                const double longitude = info.coordinate().longitude();
                m_setup.onPosition(latitude, longitude);
            });
    return true;
}

void DevicePositions::deliverReplayFix() {
    // The elapsed time picks the fix, not a count of ticks, so a slow timer skips fixes instead of
    // delaying the walk. When the log gives none for that time, nothing is reported.
    if (const auto fix = m_log.at(m_replayClock.elapsed()))
        m_setup.onPosition(fix->latitude, fix->longitude);
}

void DevicePositions::setUpdateInterval(int milliseconds) {
    m_interval = std::max(milliseconds, 0);
    if (m_replay) {
        // Starting a running timer restarts it with the new interval; a stopped replay must stay
        // stopped.
        if (m_active) m_replay->start(m_interval);
    } else if (m_source) {
        m_source->setUpdateInterval(m_interval);
    }
}

void DevicePositions::start() {
    m_active = true;
    if (m_replay) {
        // Started once and never paused: a replay stopped at 10 s and started again at 60 s goes
        // on from the fix for 60 s.
        if (!m_replayClock.isValid()) m_replayClock.start();
        m_replay->start(m_interval);
    } else if (m_source) {
        m_source->setUpdateInterval(m_interval);
        m_source->startUpdates();
    }
}

void DevicePositions::stop() {
    m_active = false;
    if (m_replay) m_replay->stop();
    if (m_source) m_source->stopUpdates();
}
