#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

using FormFields = QList<QPair<QString, QString>>;
using ReplyHandler = std::function<void(const QByteArray& body)>;

// A screen's one web request slot. A new request drops the one still pending (its
// reply never arrives). Only a successful reply reaches the handler; a failed request
// brings no reply. Responses are never cached.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    explicit HttpRequest(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~HttpRequest() override;

    void postBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                   ReplyHandler onReply);
    // Body "a=1&b=2", every name and value percent-encoded (RFC 3986 unreserved kept).
    void postForm(const QUrl& url, const FormFields& fields, ReplyHandler onReply);
    // POST without a body; the fields stand in the query, encoded as in postForm.
    void postQuery(const QUrl& url, const FormFields& fields, ReplyHandler onReply);

    // Drops the pending request, if any.
    void cancel();
    bool isPending() const { return !m_reply.isNull(); }

    static QByteArray encodeFields(const FormFields& fields);

private:
    void send(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
              ReplyHandler onReply);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
};
