#include "device/ReplyTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cstring>

namespace {
// A request body that can be read once only. Qt's network layer sends a request again
// when its connection drops before the answer, reading the body anew; refused here, it
// fails the request (ContentReSendError) instead. Random access with a known size, so Qt
// reads it as it sends and neither copies it into a buffer of its own nor sends it chunked.
class OnceReadBody : public QIODevice {
public:
    OnceReadBody(QByteArray body, QObject* parent) : QIODevice(parent), m_body(std::move(body)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_body.size(); }
    bool seek(qint64 pos) override {
        return (!m_read || pos == this->pos()) && QIODevice::seek(pos);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qBound(qint64(0), m_body.size() - pos(), maxSize);
        if (n > 0) {
            std::memcpy(data, m_body.constData() + pos(), size_t(n));
            m_read = true;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_body;
    bool m_read = false;
};
} // namespace

ReplyTransfer::ReplyTransfer(QNetworkAccessManager& network, const DeviceSeam::HttpPost& post,
                             DeviceSeam::HttpEvents events)
    : m_events(std::move(events)) {
    QNetworkRequest request(post.url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!post.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, post.contentType);
    if (post.sentOnce) {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        auto* body = new OnceReadBody(post.body, this);
        m_reply = network.post(request, body);
        body->setParent(m_reply); // read by the reply until it is deleted
    } else {
        m_reply = network.post(request, post.body);
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ReplyTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &ReplyTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ReplyTransfer::onFinished);
    if (m_events.moved) {
        const auto moved = [this] {
            if (!m_released) m_events.moved();
        };
        connect(m_reply, &QNetworkReply::uploadProgress, this, moved);
        connect(m_reply, &QNetworkReply::downloadProgress, this, moved);
    }
}

ReplyTransfer::~ReplyTransfer() {
    if (m_reply) m_reply->deleteLater();
}

void ReplyTransfer::release() {
    m_released = true;
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this); // abort() emits finished; no event may follow
        if (reply->isRunning()) reply->abort();
        reply->deleteLater();
    }
    deleteLater();
}

void ReplyTransfer::setReadBufferSize(qint64 bytes) {
    if (m_reply) m_reply->setReadBufferSize(bytes);
}

void ReplyTransfer::onMetaData() {
    if (m_released || !m_reply) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_events.head(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  length.isValid() ? length.toLongLong() : -1);
}

void ReplyTransfer::onReadyRead() {
    if (m_released || !m_reply) return;
    m_events.bodyPiece(m_reply->readAll());
}

void ReplyTransfer::onFinished() {
    QNetworkReply* reply = m_reply;
    if (m_released || !reply) return;
    if (reply->bytesAvailable() > 0) {
        onReadyRead();
        if (m_released) return; // the last piece ended it
    }
    const QNetworkReply::NetworkError error = reply->error();
    m_events.end(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                 error == QNetworkReply::TimeoutError ? Failure::Kind::TimedOut
                                                      : Failure::Kind::Network,
                 error == QNetworkReply::NoError ? QString() : reply->errorString());
}
