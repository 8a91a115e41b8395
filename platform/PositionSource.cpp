#include "platform/PositionSource.h"

#include "platform/Log.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QTimer>
#include <algorithm>

QtPositionSource::QtPositionSource(QObject* parent) : PositionSource(parent) {}

// Created on first use so that an app that never shows distances never wakes the
// location service.
void QtPositionSource::ensureSource() {
    if (m_created) return;
    m_created = true;
    const QString log = QString::fromLocal8Bit(qgetenv("TARVIK_NMEA_LOG"));
    if (!log.isEmpty() && openReplay(log)) return;
    m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source) {
        qCDebug(lcPosition).noquote() << "No position source on this device";
        return;
    }
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) {
                if (!info.isValid() || !info.coordinate().isValid()) return;
                // The fix is Qt's pending one, passed by reference: a listener that asks
                // for its next interval resets it, so the coordinates are copied first.
                const double latitude = info.coordinate().latitude();
                const double longitude = info.coordinate().longitude();
                emit positionUpdated(latitude, longitude);
            });
}

bool QtPositionSource::openReplay(const QString& file) {
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly)) {
        qCDebug(lcPosition).noquote() << "Cannot read the position log" << file;
        return false;
    }
    m_log = NmeaLog::read(device);
    if (m_log.isEmpty()) {
        qCDebug(lcPosition).noquote() << "The position log holds no fix:" << file;
        return false;
    }
    m_replay = new QTimer(this);
    connect(m_replay, &QTimer::timeout, this, &QtPositionSource::deliverReplayFix);
    qCDebug(lcPosition).noquote() << "Replaying" << m_log.size() << "positions over"
                                  << m_log.lengthMs() / 1000 << "s from" << file;
    return true;
}

void QtPositionSource::deliverReplayFix() {
    if (const auto fix = m_log.at(m_replayClock.elapsed()))
        emit positionUpdated(fix->latitude, fix->longitude);
}

void QtPositionSource::setUpdateInterval(int milliseconds) {
    m_interval = std::max(milliseconds, 0);
    ensureSource();
    if (m_replay) {
        if (m_active) m_replay->start(m_interval);
    } else if (m_source) {
        m_source->setUpdateInterval(m_interval);
    }
}

void QtPositionSource::start() {
    ensureSource();
    m_active = true;
    if (m_replay) {
        if (!m_replayClock.isValid()) m_replayClock.start();
        m_replay->start(m_interval);
    } else if (m_source) {
        m_source->setUpdateInterval(m_interval);
        m_source->startUpdates();
    }
}

void QtPositionSource::stop() {
    m_active = false;
    if (m_replay) m_replay->stop();
    if (m_source) m_source->stopUpdates();
}

void FakePositionSource::push(double latitude, double longitude) {
    if (m_active) emit positionUpdated(latitude, longitude);
}

int FakePositionSource::listeners() const {
    return receivers(SIGNAL(positionUpdated(double, double)));
}
