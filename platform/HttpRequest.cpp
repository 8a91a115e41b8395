#include "platform/HttpRequest.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpRequest::HttpRequest(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_network(network) {}

HttpRequest::~HttpRequest() {
    // The reply belongs to the network manager; let it finish without us.
    if (m_reply) m_reply->disconnect(this);
}

QByteArray HttpRequest::encodeFields(const FormFields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty()) out += '&';
        out += name.toUtf8().toPercentEncoding();
        out += '=';
        out += value.toUtf8().toPercentEncoding();
    }
    return out;
}

void HttpRequest::postBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                            ReplyHandler onReply) {
    send(url, body, contentType, std::move(onReply));
}

void HttpRequest::postForm(const QUrl& url, const FormFields& fields, ReplyHandler onReply) {
    send(url, encodeFields(fields), "application/x-www-form-urlencoded", std::move(onReply));
}

void HttpRequest::postQuery(const QUrl& url, const FormFields& fields, ReplyHandler onReply) {
    QByteArray encoded = url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!fields.isEmpty()) encoded += '?' + encodeFields(fields);
    send(QUrl::fromEncoded(encoded, QUrl::StrictMode), QByteArray(), QByteArray(),
         std::move(onReply));
}

void HttpRequest::cancel() {
    if (!m_reply) return;
    QNetworkReply* old = m_reply;
    m_reply = nullptr;
    old->disconnect(this); // abort() emits finished; the old handler must not run
    old->abort();
    old->deleteLater();
}

void HttpRequest::send(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                       ReplyHandler onReply) {
    cancel();
    const QString scheme = url.scheme();
    if (!m_network || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qDebug().noquote() << "Unable to load requested document.";
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = m_network->post(request, body);
    if (!reply) {
        qDebug().noquote() << "Unable to load requested document.";
        return;
    }
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, onReply = std::move(onReply)] {
        if (m_reply == reply) m_reply = nullptr;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && (status < 200 || status >= 300)) return;
        const QByteArray body = reply->readAll();
        if (onReply) onReply(body);
    });
}
