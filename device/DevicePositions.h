#pragma once

#include "device/NmeaLog.h"
#include "platform/DeviceSeam.h"

#include <QElapsedTimer>
#include <QObject>

class QGeoPositionInfoSource;
class QTimer;

// Positions from Qt Positioning's default source of the device, or from an NMEA log
// replaying a walk.
//
// The replay keeps the log's own pace: its clock runs from the first start, and each
// update gives the fix that clock has reached, however often updates are asked for (Qt's
// own replay runs ahead of the log under quick requests). Between two updates nothing
// runs but the one timer of the requested interval.
class DevicePositions : public QObject, public DeviceSeam::PositionBackend {
public:
    // nullptr when there is neither a readable log with a fix nor a source on this device.
    static DevicePositions* create(const DeviceSeam::PositionSetup& setup);

    void setUpdateInterval(int milliseconds) override;
    void start() override;
    void stop() override;
    bool isReplay() const override { return m_replay != nullptr; }

private:
    explicit DevicePositions(const DeviceSeam::PositionSetup& setup) : m_setup(setup) {}
    bool openReplay(const QString& file);
    bool openDefaultSource();
    void deliverReplayFix();

    DeviceSeam::PositionSetup m_setup;
    QGeoPositionInfoSource* m_source = nullptr;
    // The replay: the log, its clock and the timer of the requested interval.
    NmeaLog m_log;
    QTimer* m_replay = nullptr;
    QElapsedTimer m_replayClock;
    bool m_active = false;
    int m_interval = 1000;
};
