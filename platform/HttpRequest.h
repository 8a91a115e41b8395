#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class Network;
namespace DeviceSeam {
class HttpTransfer;
}

using FormFields = QList<QPair<QString, QString>>;
using ReplyHandler = std::function<void(const QByteArray& body)>;
using FailureHandler = std::function<void(const Failure& failure)>;
// Takes an answer's body piece by piece as it arrives; false stops the request (it fails).
using BodySink = std::function<bool(QByteArrayView piece)>;

// A web request slot: one request at a time, and a new one drops the one still pending
// (aborted; none of its handlers runs). Every request sent ends exactly once: with its
// reply handler (a 2xx answer, read whole), or with its failure handler (not sent, a
// network failure, another status, no end within its deadline, or a body over
// MAX_REPLY_BYTES). Responses are never cached.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    // A request that has not ended this long after it was sent fails as timed out, also
    // while its body keeps trickling in. A bulk request instead fails when nothing has
    // moved for this long, or when it falls behind MIN_BULK_RATE over the bytes that have
    // moved (never over the length an answer announces).
    static constexpr int TIMEOUT_MS = 30'000;
    // The slowest a bulk transfer may be, on average, beyond its TIMEOUT_MS of grace: a
    // 512 KiB/s link that keeps moving is far above it, a body trickling forever is not.
    static constexpr qint64 MIN_BULK_RATE = 4 * 1024; // bytes a second
    // An answer larger than this is aborted while it arrives and fails as too large, so no
    // answer can grow the app without bound.
    static constexpr qint64 MAX_REPLY_BYTES = 4 * 1024 * 1024;
    // Lets a test wait less than TIMEOUT_MS; 0 restores it. Applies to requests sent later.
    static void setTimeoutForTesting(int milliseconds);
    static int timeout();

    // Sends through the network's transports; a network whose module cannot be loaded fails
    // every request as a network failure.
    explicit HttpRequest(Network* network, QObject* parent = nullptr);
    ~HttpRequest() override; // drops the pending request

    // The size cap of the answers to requests sent later; 0 restores MAX_REPLY_BYTES. For
    // the few answers that may hold a whole table.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes > 0 ? bytes : MAX_REPLY_BYTES; }
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }
    // For requests sent later. A bulk request (an upload of a whole round, an answer that
    // holds a whole table) gets a deadline that grows with what it moves, see TIMEOUT_MS.
    void setBulk(bool bulk) { m_bulk = bulk; }
    // For requests sent later: the body of a 2xx answer goes to the sink as it arrives
    // instead of being gathered (the reply handler then gets an empty body), so an answer
    // of any size up to the cap takes no memory of its own.
    void setBodySink(BodySink sink) { m_sink = std::move(sink); }
    // What the network layer holds of a sink's answer before it waits for the sink. An
    // answer arriving faster than the sink takes it (a fast link, a slow phone) would
    // otherwise gather whole in the reply and reach the sink in pieces of many megabytes.
    static constexpr qint64 SINK_BUFFER_BYTES = 512 * 1024;
    // For requests sent later: true for a request that must reach the server at most once
    // (an invitation, a share, a stored row). Its body can be read once only, so where
    // Qt's network layer would send it once more after a connection dropped before the
    // answer, it fails as a network failure; a redirect is an answer, never followed.
    void setSentOnce(bool once) { m_sentOnce = once; }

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
    // Unavailable: sent, but there is no transport to send it on.
    enum class State { Idle, Refused, Unavailable, Sending };

    void send(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
              ReplyHandler onReply, FailureHandler onFailure);
    void onTimer();
    void onMoved(); // bytes went out or came in
    void restartDeadline();
    // What either way of sending reports: the answer's head, its body, its end.
    void onHead(int status, qint64 contentLength); // -1: no announced length
    void onBodyPiece(const QByteArray& piece);
    void onEnd(int status, const QString& reason, Failure::Kind errorKind,
               const QString& errorMessage); // errorMessage empty: no transport error
    void fail(Failure::Kind kind, const QString& message, int httpStatus = 0);
    void timedOut(const QString& message); // logged: what the deadline saw
    void succeed(const QByteArray& body);
    void release();

    Network* m_network;
    DeviceSeam::HttpTransfer* m_transfer = nullptr; // released by release()
    bool m_sentOnce = false;
    int m_status = 0;      // of the answer on the way
    QTimer m_timer;        // the deadline, or the turn on which a refusal is reported
    QTimer m_stall;        // bulk requests: nothing moved for the time-out
    QElapsedTimer m_clock; // since the request was sent
    qint64 m_sent = 0;     // bytes of the request body
    qint64 m_receivedTotal = 0;
    bool m_bulk = false;
    bool m_sinking = false; // the pending answer's body goes to m_sink
    BodySink m_sink;
    State m_state = State::Idle;
    QByteArray m_received;
    qint64 m_maxReplyBytes = MAX_REPLY_BYTES;
    ReplyHandler m_onReply;
    FailureHandler m_onFailure;
};
