#pragma once

#include <QObject>
#include <QString>
#include <memory>

class DeviceModule;
namespace DeviceSeam {
class PositionBackend;
}

// Position updates at a requested interval. No fix means no update: never an error
// that a screen has to handle.
class PositionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The latest request counts.
    virtual void setUpdateInterval(int milliseconds) = 0;
    virtual int updateInterval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void positionUpdated(double latitude, double longitude);
};

// Qt Positioning's source: the device's default one, or an NMEA log replaying a walk at
// the log's own pace when TARVIK_NMEA_LOG names a file. Both come from the device module,
// loaded on first use; without it there are no positions.
class QtPositionSource : public PositionSource {
    Q_OBJECT
public:
    // module nullptr: the app's.
    explicit QtPositionSource(QObject* parent = nullptr, DeviceModule* module = nullptr);
    ~QtPositionSource() override;
    void setUpdateInterval(int milliseconds) override;
    int updateInterval() const override { return m_interval; }
    void start() override;
    void stop() override;
    bool isActive() const override { return m_active; }
    bool isReplay() const;

private:
    void ensureSource();

    DeviceModule* m_module;
    std::unique_ptr<DeviceSeam::PositionBackend> m_source;
    bool m_created = false;
    bool m_active = false;
    int m_interval = 1000;
};

// A source driven by hand, for tests.
class FakePositionSource : public PositionSource {
    Q_OBJECT
public:
    using PositionSource::PositionSource;
    void setUpdateInterval(int milliseconds) override {
        m_interval = milliseconds;
        ++m_requests;
    }
    int updateInterval() const override { return m_interval; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Delivers a fix when the source is started.
    void push(double latitude, double longitude);
    // How many intervals have been asked for since the source was made.
    int requests() const { return m_requests; }
    // How many receivers listen to the updates.
    int listeners() const;

private:
    int m_interval = 0;
    int m_requests = 0;
    bool m_active = false;
};
