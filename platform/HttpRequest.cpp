#include "platform/HttpRequest.h"

#include "platform/Log.h"
#include "platform/Network.h"

namespace {
int& timeoutSetting() {
    static int milliseconds = HttpRequest::TIMEOUT_MS;
    return milliseconds;
}
} // namespace

void HttpRequest::setTimeoutForTesting(int milliseconds) {
    timeoutSetting() = milliseconds > 0 ? milliseconds : TIMEOUT_MS;
}

int HttpRequest::timeout() {
    return timeoutSetting();
}

HttpRequest::HttpRequest(Network* network, QObject* parent) : QObject(parent), m_network(network) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpRequest::onTimer);
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        if (m_state == State::Sending)
            timedOut(QStringLiteral("Nothing moved for %1 ms").arg(timeout()));
    });
}

HttpRequest::~HttpRequest() {
    release();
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
                            ReplyHandler onReply, FailureHandler onFailure) {
    send(url, body, contentType, std::move(onReply), std::move(onFailure));
}

void HttpRequest::postForm(const QUrl& url, const FormFields& fields, ReplyHandler onReply,
                           FailureHandler onFailure) {
    send(url, encodeFields(fields), "application/x-www-form-urlencoded", std::move(onReply),
         std::move(onFailure));
}

void HttpRequest::postQuery(const QUrl& url, const FormFields& fields, ReplyHandler onReply,
                            FailureHandler onFailure) {
    QByteArray encoded = url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!fields.isEmpty()) encoded += '?' + encodeFields(fields);
    // An empty form body still says what it is; Qt warns at every POST without a type.
    send(QUrl::fromEncoded(encoded, QUrl::StrictMode), QByteArray(),
         "application/x-www-form-urlencoded", std::move(onReply), std::move(onFailure));
}

void HttpRequest::cancel() {
    m_onReply = {};
    m_onFailure = {};
    release();
}

void HttpRequest::release() {
    m_timer.stop();
    m_stall.stop();
    m_state = State::Idle;
    m_received.clear();
    m_sinking = false;
    if (DeviceSeam::HttpTransfer* transfer = m_transfer) {
        m_transfer = nullptr;
        transfer->release(); // no event of it comes after this
    }
}

void HttpRequest::send(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                       ReplyHandler onReply, FailureHandler onFailure) {
    cancel();
    m_onReply = std::move(onReply);
    m_onFailure = std::move(onFailure);
    const QString scheme = url.scheme();
    if (!m_network || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(lcPortal).noquote() << "Unable to load requested document.";
        // Reported on a later turn, like every other outcome.
        m_state = State::Refused;
        m_timer.start(0);
        return;
    }
    m_state = State::Sending;
    m_sent = body.size();
    m_receivedTotal = 0;
    m_status = 0;
    m_clock.start();
    DeviceSeam::HttpBackend* backend = m_network->backend();
    if (!backend) {
        // Failed on a later turn, like every other outcome.
        m_state = State::Unavailable;
        m_timer.start(0);
        return;
    }
    DeviceSeam::HttpEvents events{
        .head = [this](int status, qint64 contentLength) { onHead(status, contentLength); },
        .bodyPiece = [this](const QByteArray& piece) { onBodyPiece(piece); },
        .moved = {},
        .end =
            [this](int status, const QString& reason, Failure::Kind errorKind,
                   const QString& errorMessage) {
                onEnd(status, reason, errorKind, errorMessage);
            }};
    if (m_bulk) events.moved = [this] { onMoved(); };
    if (m_bulk) m_stall.start(timeout());
    restartDeadline();
    DeviceSeam::HttpTransfer* transfer = backend->post(
        {.url = url, .body = body, .contentType = contentType, .sentOnce = m_sentOnce},
        std::move(events));
    if (m_state != State::Sending) {
        transfer->release(); // it ended before it was handed over
        return;
    }
    m_transfer = transfer;
}

// A bulk request may take the time-out plus what its bytes need at the slowest useful
// rate. The answer earns its time as it arrives: the length it announces buys nothing, so
// a server trickling under a huge announced length is cut off like any other trickle.
void HttpRequest::restartDeadline() {
    if (!m_bulk) {
        m_timer.start(timeout());
        return;
    }
    const qint64 allowed = timeout() + (m_sent + m_receivedTotal) * 1000 / MIN_BULK_RATE;
    m_timer.start(
        static_cast<int>(qBound(qint64(0), allowed - m_clock.elapsed(), qint64(INT_MAX))));
}

void HttpRequest::onMoved() {
    if (m_state != State::Sending) return;
    m_stall.start(timeout());
    restartDeadline();
}

void HttpRequest::onTimer() {
    if (m_state == State::Refused)
        fail(Failure::Kind::NotSent, QStringLiteral("Unable to load requested document."));
    else if (m_state == State::Unavailable)
        fail(Failure::Kind::Network, QStringLiteral("The network layer of this device is missing"));
    else if (m_state == State::Sending && m_bulk)
        timedOut(
            QStringLiteral("Slower than %1 bytes a second: %2 bytes sent and received in %3 ms")
                .arg(MIN_BULK_RATE)
                .arg(m_sent + m_receivedTotal)
                .arg(m_clock.elapsed()));
    else if (m_state == State::Sending)
        timedOut(QStringLiteral("No answer within %1 ms").arg(timeout()));
}

void HttpRequest::timedOut(const QString& message) {
    qCDebug(lcPortal).noquote() << "Request given up:" << message;
    fail(Failure::Kind::TimedOut, message);
}

// An answer that announces more than the cap is refused before its body arrives.
void HttpRequest::onHead(int status, qint64 contentLength) {
    if (m_state != State::Sending) return;
    if (contentLength > m_maxReplyBytes) {
        fail(Failure::Kind::TooLarge,
             QStringLiteral("The answer announces %1 bytes").arg(contentLength));
        return;
    }
    m_status = status;
    // Only a success's body is the sink's; another one is gathered and refused at the end.
    m_sinking = bool(m_sink) && status >= 200 && status < 300;
    // Set once the answer has begun: Qt's HTTP reply does not pass a limit set before it
    // started on to the network thread.
    if (m_sinking && m_transfer) m_transfer->setReadBufferSize(SINK_BUFFER_BYTES);
    if (m_bulk) onMoved();
}

// The body is taken as it arrives, so the cap holds for answers of no announced length.
void HttpRequest::onBodyPiece(const QByteArray& piece) {
    if (m_state != State::Sending) return;
    m_receivedTotal += piece.size();
    if (m_sinking && m_receivedTotal <= m_maxReplyBytes) {
        if (!m_sink(piece)) {
            fail(Failure::Kind::Refused, QStringLiteral("The answer was refused as it arrived"));
            return;
        }
    } else {
        m_received += piece;
    }
    if (m_receivedTotal > m_maxReplyBytes)
        fail(Failure::Kind::TooLarge,
             QStringLiteral("The answer is larger than %1 bytes").arg(m_maxReplyBytes));
}

void HttpRequest::onEnd(int status, const QString& reason, Failure::Kind errorKind,
                        const QString& errorMessage) {
    if (m_state != State::Sending) return;
    if (m_receivedTotal > m_maxReplyBytes)
        fail(Failure::Kind::TooLarge,
             QStringLiteral("The answer is larger than %1 bytes").arg(m_maxReplyBytes));
    else if (status != 0 && (status < 200 || status >= 300))
        fail(Failure::Kind::HttpStatus, reason, status);
    else if (!errorMessage.isEmpty())
        fail(errorKind, errorMessage);
    else
        succeed(m_received);
}

void HttpRequest::fail(Failure::Kind kind, const QString& message, int httpStatus) {
    const FailureHandler handler = std::move(m_onFailure);
    m_onReply = {};
    m_onFailure = {};
    release();
    QPointer<HttpRequest> alive(this);
    if (handler)
        handler(Failure{.kind = kind, .message = message, .details = {}, .httpStatus = httpStatus});
    if (alive) emit ended();
}

void HttpRequest::succeed(const QByteArray& body) {
    const ReplyHandler handler = std::move(m_onReply);
    m_onReply = {};
    m_onFailure = {};
    const QByteArray received = body; // release() clears the buffer
    release();
    QPointer<HttpRequest> alive(this);
    if (handler) handler(received);
    if (alive) emit ended();
}
