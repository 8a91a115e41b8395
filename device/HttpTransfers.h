#pragma once

#include "platform/DeviceSeam.h"

#include <QObject>
#include <QPointer>

class HttpExchange;
class QNetworkAccessManager;
class QNetworkReply;

// A POST through Qt's network layer, reported as the seam's events.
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

// A POST sent at most once, on a connection of its own (HttpExchange).
class ExchangeTransfer : public QObject, public DeviceSeam::HttpTransfer {
public:
    ExchangeTransfer(const DeviceSeam::HttpPost& post, DeviceSeam::HttpEvents events);
    void release() override;
    void setReadBufferSize(qint64) override {} // the exchange reads as the socket gives

private:
    HttpExchange* m_exchange;
    DeviceSeam::HttpEvents m_events;
    int m_status = 0;
    QString m_reason;
    bool m_released = false;
};
