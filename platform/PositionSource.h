#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QGeoPositionInfoSource;

// Position updates at a requested interval. No fix means no update: never an error
// that a screen has to handle.
class PositionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setUpdateInterval(int milliseconds) = 0;
    virtual int updateInterval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void positionUpdated(double latitude, double longitude);
};

// Qt Positioning's source: the device's default one, or an NMEA log replaying a walk
// when TARVIK_NMEA_LOG names a file.
class QtPositionSource : public PositionSource {
    Q_OBJECT
public:
    explicit QtPositionSource(QObject* parent = nullptr);
    void setUpdateInterval(int milliseconds) override;
    int updateInterval() const override { return m_interval; }
    void start() override;
    void stop() override;
    bool isActive() const override { return m_active; }

private:
    void ensureSource();
    QGeoPositionInfoSource* m_source = nullptr;
    bool m_created = false;
    bool m_active = false;
    int m_interval = 1000;
};

// A source driven by hand, for tests.
class FakePositionSource : public PositionSource {
    Q_OBJECT
public:
    using PositionSource::PositionSource;
    void setUpdateInterval(int milliseconds) override { m_interval = milliseconds; }
    int updateInterval() const override { return m_interval; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Delivers a fix when the source is started.
    void push(double latitude, double longitude);

private:
    int m_interval = 0;
    bool m_active = false;
};
