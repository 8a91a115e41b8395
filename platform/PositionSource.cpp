#include "platform/PositionSource.h"

#include "platform/Log.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

QtPositionSource::QtPositionSource(QObject* parent) : PositionSource(parent) {}

// Created on first use so that an app that never shows distances never wakes the
// location service.
void QtPositionSource::ensureSource() {
    if (m_created) return;
    m_created = true;
    const QString log = QString::fromLocal8Bit(qgetenv("TARVIK_NMEA_LOG"));
    if (!log.isEmpty()) {
        auto* file = new QFile(log, this);
        if (file->open(QIODevice::ReadOnly)) {
            auto* nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
            nmea->setDevice(file);
            m_source = nmea;
            qCDebug(lcPosition).noquote() << "Replaying positions from" << log;
        } else {
            qCDebug(lcPosition).noquote() << "Cannot read the position log" << log;
        }
    }
    if (!m_source) m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source) {
        qCDebug(lcPosition).noquote() << "No position source on this device";
        return;
    }
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) {
                if (!info.isValid() || !info.coordinate().isValid()) return;
                emit positionUpdated(info.coordinate().latitude(), info.coordinate().longitude());
            });
}

void QtPositionSource::setUpdateInterval(int milliseconds) {
    m_interval = milliseconds;
    ensureSource();
    if (m_source) m_source->setUpdateInterval(milliseconds);
}

void QtPositionSource::start() {
    ensureSource();
    m_active = true;
    if (m_source) {
        m_source->setUpdateInterval(m_interval);
        m_source->startUpdates();
    }
}

void QtPositionSource::stop() {
    m_active = false;
    if (m_source) m_source->stopUpdates();
}

void FakePositionSource::push(double latitude, double longitude) {
    if (m_active) emit positionUpdated(latitude, longitude);
}
