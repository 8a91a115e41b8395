#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

// The seam to the device module (tarvik_device), the one library that links Qt's network
// and positioning layers: loading those costs every start time and memory although no
// request is sent and no position asked for before the first frame. A Qt plugin of one
// interface handing out plain backends with callbacks, so the module needs nothing of the
// app and the app exports nothing.
namespace DeviceSeam {

// What a transfer reports, in this order: the answer's head, its body in pieces, its end.
// No event comes after end, or after release().
struct HttpEvents {
    std::function<void(int status, qint64 contentLength)> head; // -1: no announced length
    std::function<void(const QByteArray& piece)> bodyPiece;
    std::function<void()> moved; // bytes went out or came in; left empty when not wanted
    // errorMessage empty: no transport error.
    std::function<void(int status, const QString& reason, Failure::Kind errorKind,
                       const QString& errorMessage)>
        end;
};

struct HttpPost {
    QUrl url; // http or https with a host
    QByteArray body;
    QByteArray contentType;
    // Never sent again, nor redirected (see HttpRequest::setSentOnce).
    bool sentOnce = false;
};

class HttpTransfer {
public:
    // Stops the transfer at once: no event comes after it, and the transfer frees itself.
    // Called exactly once, also from inside one of its events.
    virtual void release() = 0;
    // What the transfer holds of an answer before it waits for the pieces to be taken.
    virtual void setReadBufferSize(qint64 bytes) = 0;

protected:
    ~HttpTransfer() = default;
};

class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual HttpTransfer* post(const HttpPost& post, HttpEvents events) = 0;
};

struct PositionSetup {
    QString nmeaLog; // a walk to replay in place of the device's own source; empty: none
    std::function<void(double latitude, double longitude)> onPosition;
    std::function<void(const QString& line)> log;
};

class PositionBackend {
public:
    virtual ~PositionBackend() = default;
    virtual void setUpdateInterval(int milliseconds) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isReplay() const = 0;
};

// The module's plugin: each call gives a new backend owned by the caller, or nullptr (no
// position source on this device).
class Device {
public:
    virtual ~Device() = default;
    virtual HttpBackend* http() = 0;
    virtual PositionBackend* positions(const PositionSetup& setup) = 0;
};

} // namespace DeviceSeam

#define TARVIK_DEVICE_IID "org.tarvik.Device/1"
Q_DECLARE_INTERFACE(DeviceSeam::Device, TARVIK_DEVICE_IID)
