#pragma once

#include "platform/DeviceSeam.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// A POST through Qt's network layer, reported as the seam's events. One sent once goes
// with a body Qt can read only once, so a connection dropped after the body fails it
// where Qt would send it again, and a redirect is an answer of its own, never followed.
class ReplyTransfer : public QObject, public DeviceSeam::HttpTransfer {
public:
    ReplyTransfer(QNetworkAccessManager& network, const DeviceSeam::HttpPost& post,
                  DeviceSeam::HttpEvents events);
    ~ReplyTransfer() override;
    void release() override;
    void setReadBufferSize(qint64 bytes) override;

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();

    QPointer<QNetworkReply> m_reply;
    // Kept until the transfer is deleted: release() may come from inside one of them.
    DeviceSeam::HttpEvents m_events;
    bool m_released = false;
};
