#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

using FormFields = QList<QPair<QString, QString>>;
using ReplyHandler = std::function<void(const QByteArray& body)>;
using FailureHandler = std::function<void(const Failure& failure)>;

// A web request slot: one request at a time, and a new one drops the one still pending
// (aborted; none of its handlers runs). Every request sent ends exactly once: with its
// reply handler (a 2xx answer, read whole), or with its failure handler (not sent, a
// network failure, another status, no end within TIMEOUT_MS, or a body over
// MAX_REPLY_BYTES). Responses are never cached.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    // A request that has not ended this long after it was sent fails as timed out, also
    // while its body keeps trickling in.
    static constexpr int TIMEOUT_MS = 30'000;
    // An answer larger than this is aborted while it arrives and fails as too large, so no
    // answer can grow the app without bound.
    static constexpr qint64 MAX_REPLY_BYTES = 4 * 1024 * 1024;
    // Lets a test wait less than TIMEOUT_MS; 0 restores it. Applies to requests sent later.
    static void setTimeoutForTesting(int milliseconds);
    static int timeout();

    explicit HttpRequest(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~HttpRequest() override; // drops the pending request

    // The size cap of the answers to requests sent later; 0 restores MAX_REPLY_BYTES. For
    // the few answers that may hold a whole table.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes > 0 ? bytes : MAX_REPLY_BYTES; }
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }

    void postBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                   ReplyHandler onReply, FailureHandler onFailure = {});
    // Body "a=1&b=2", every name and value percent-encoded (RFC 3986 unreserved kept).
    void postForm(const QUrl& url, const FormFields& fields, ReplyHandler onReply,
                  FailureHandler onFailure = {});
    // POST with an empty form body; the fields stand in the query, encoded as in postForm.
    void postQuery(const QUrl& url, const FormFields& fields, ReplyHandler onReply,
                   FailureHandler onFailure = {});

    // Drops the pending request, if any: it is aborted and none of its handlers runs.
    void cancel();
    bool isPending() const { return m_state != State::Idle; }

    static QByteArray encodeFields(const FormFields& fields);

signals:
    // The pending request has ended and its handler has run (not after cancel()).
    void ended();

private:
    enum class State { Idle, Refused, Sending };

    void send(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
              ReplyHandler onReply, FailureHandler onFailure);
    void onTimer();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void fail(Failure::Kind kind, const QString& message, int httpStatus = 0);
    void succeed(const QByteArray& body);
    void release();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer; // the time-out, or the turn on which a refusal is reported
    State m_state = State::Idle;
    QByteArray m_received;
    qint64 m_maxReplyBytes = MAX_REPLY_BYTES;
    ReplyHandler m_onReply;
    FailureHandler m_onFailure;
};
