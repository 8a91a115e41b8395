/*
 * Hands the device's fixes on as positionUpdated, through a callback given to a backend that the
 * first setUpdateInterval() or start() creates. Without a backend the interval and active flag are
 * still kept, but no update comes.
 */
#include "platform/PositionSource.h"

#include "platform/DeviceModule.h"
#include "platform/DeviceSeam.h"
#include "platform/Log.h"

#include <algorithm>

QtPositionSource::QtPositionSource(QObject* parent, DeviceModule* module)
    : PositionSource(parent), m_module(module ? module : &DeviceModule::app()) {}

QtPositionSource::~QtPositionSource() = default;

// False until the backend exists, even with TARVIK_NMEA_LOG set.
bool QtPositionSource::isReplay() const {
    return m_source && m_source->isReplay();
}

// Created on first use so that an app that never shows distances never wakes the
// location service, nor loads the module.
void QtPositionSource::ensureSource() {
    if (m_created) return;
    // Set before the attempt, so a failed one is never repeated.
    m_created = true;
    DeviceSeam::Device* device = m_module->device();
    if (!device) return;
    const DeviceSeam::PositionSetup setup{
        .nmeaLog = QString::fromLocal8Bit(qgetenv("TARVIK_NMEA_LOG")),
        .onPosition = [this](double latitude,
                             double longitude) { emit positionUpdated(latitude, longitude); },
        .log = [](const QString& line) { qCDebug(lcPosition).noquote() << line; }};
    m_source.reset(device->positions(setup));
    if (!m_source) qCDebug(lcPosition).noquote() << "No position source on this device";
}

void QtPositionSource::setUpdateInterval(int milliseconds) {
    // A negative request counts as 0: -5 is stored and passed on as 0.
    m_interval = std::max(milliseconds, 0);
    ensureSource();
    if (m_source) m_source->setUpdateInterval(m_interval);
}

void QtPositionSource::start() {
    ensureSource();
    m_active = true;
    if (m_source) m_source->start();
}

// Creates no backend: before first use it only clears the flag.
void QtPositionSource::stop() {
    m_active = false;
    if (m_source) m_source->stop();
}

void FakePositionSource::push(double latitude, double longitude) {
    // A fix pushed while stopped is dropped, not kept for the next start.
    if (m_active) emit positionUpdated(latitude, longitude);
}

int FakePositionSource::listeners() const {
    // receivers() is protected in QObject; a receiver connected twice counts twice.
    return receivers(SIGNAL(positionUpdated(double, double)));
}
