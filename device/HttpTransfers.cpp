/*
 * Sends a POST along one of two paths, Qt's network layer or an exchange of its own, and reports
 * both through the same callbacks: head, bodyPiece, an optional moved, then end. Each constructor
 * wires its signals and starts the request. release() sets m_released, disconnects, aborts and
 * leaves the deletion to the event loop. The handlers test that flag before they call out, so a
 * callback may release the very transfer that is calling it.
 */
#include "device/HttpTransfers.h"

#include "device/HttpExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ReplyTransfer::ReplyTransfer(QNetworkAccessManager& network, const DeviceSeam::HttpPost& post,
                             DeviceSeam::HttpEvents events)
    : m_events(std::move(events)) {
    QNetworkRequest request(post.url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!post.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, post.contentType);
    m_reply = network.post(request, post.body);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ReplyTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &ReplyTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ReplyTransfer::onFinished);
    // The progress signals are connected only if moved is set; the other callbacks are called
    // without a test, so the caller must supply them.
    if (m_events.moved) {
        const auto moved = [this] {
            if (!m_released) m_events.moved();
        };
        connect(m_reply, &QNetworkReply::uploadProgress, this, moved);
        connect(m_reply, &QNetworkReply::downloadProgress, this, moved);
    }
}

// Covers deletion without release(), which clears m_reply itself.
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
    // Deferred because a handler of this object may still be on the stack: onFinished() reads
    // m_released after its callback returns.
    deleteLater();
}

void ReplyTransfer::setReadBufferSize(qint64 bytes) {
    if (m_reply) m_reply->setReadBufferSize(bytes);
}

void ReplyTransfer::onMetaData() {
    if (m_released || !m_reply) return;
    // A missing length becomes -1, so an announced length of 0 stays distinct from none.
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
    // Bytes still unread must go out before end(), or the body would lose its tail.
    if (reply->bytesAvailable() > 0) {
        onReadyRead();
        if (m_released) return; // the last piece ended it
    }
    const QNetworkReply::NetworkError error = reply->error();
    // An empty message marks success; the kind is Network then too and means nothing. A 404 ends
    // with status 404, kind Network and Qt's error text.
    m_events.end(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                 error == QNetworkReply::TimeoutError ? Failure::Kind::TimedOut
                                                      : Failure::Kind::Network,
                 error == QNetworkReply::NoError ? QString() : reply->errorString());
}

ExchangeTransfer::ExchangeTransfer(const DeviceSeam::HttpPost& post, DeviceSeam::HttpEvents events)
    : m_exchange(new HttpExchange(this)), m_events(std::move(events)) {
    connect(m_exchange, &HttpExchange::head, this,
            [this](int status, const QByteArray& reason, qint64 contentLength) {
                if (m_released) return;
                // Kept for end(), since finished() and failed() carry neither. A failure before
                // the head reports status 0 and an empty reason.
                m_status = status;
                m_reason = QString::fromLatin1(reason);
                m_events.head(status, contentLength);
            });
    connect(m_exchange, &HttpExchange::bodyPiece, this, [this](const QByteArray& piece) {
        if (!m_released) m_events.bodyPiece(piece);
    });
    connect(m_exchange, &HttpExchange::finished, this, [this] {
        if (!m_released) m_events.end(m_status, m_reason, Failure::Kind::Network, QString());
    });
    connect(m_exchange, &HttpExchange::failed, this,
            [this](Failure::Kind kind, const QString& message) {
                if (!m_released) m_events.end(m_status, m_reason, kind, message);
            });
    if (m_events.moved)
        connect(m_exchange, &HttpExchange::moved, this, [this] {
            if (!m_released) m_events.moved();
        });
    // Posted last, so that even a signal raised inside this call finds its handlers connected.
    m_exchange->post(post.url, post.contentType, post.body);
}

void ExchangeTransfer::release() {
    m_released = true;
    // Disconnected first, then aborted; the exchange itself is a child and goes with this object.
    m_exchange->disconnect(this);
    m_exchange->abort();
    deleteLater();
}
