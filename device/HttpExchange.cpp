/*
 * Sends one HTTP POST over its own socket and reports the answer through signals as it arrives.
 * The request is built up front, written once the connection is usable, and the incoming bytes go
 * through the response reader, which tells when the answer is complete or unreadable. Socket
 * errors, closes and reader results all meet in end(), which reports a single outcome. Listeners
 * may abort or delete the object from inside a signal, so the read path checks for that after each
 * emit.
 */
#include "device/HttpExchange.h"

#include <QTcpSocket>
#ifndef QT_NO_SSL
#include <QSslSocket>
#endif

HttpExchange::HttpExchange(QObject* parent) : QObject(parent) {}

HttpExchange::~HttpExchange() {
    abort();
}

QByteArray HttpExchange::requestHead(const QUrl& url, const QByteArray& contentType,
                                     qint64 bodyBytes) {
    // What remains is the path and query, as in "/a?b=1".
    QByteArray target =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty()) target = "/";
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // Only an IPv6 address has colons here, and the Host header needs it in brackets to tell them
    // from the port's colon.
    if (host.contains(':')) host = '[' + host + ']';
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    // The port is named only when it differs from the scheme's own: https on 8443 adds ":8443",
    // https on 443 adds nothing.
    if (url.port(defaultPort) != defaultPort) host += ':' + QByteArray::number(url.port());
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!contentType.isEmpty()) head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
    // One request per connection, and an answer in plain bytes.
    head += "Connection: close\r\nAccept-Encoding: identity\r\nUser-Agent: Mozilla/5.0\r\n\r\n";
    return head;
}

void HttpExchange::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) {
    // A request still running is dropped without finished() or failed().
    abort();
    m_ended = false;
    m_reader = HttpResponseReader();
    m_request = requestHead(url, contentType, body.size()) + body;
    const bool tls = url.scheme() == QLatin1String("https");
#ifndef QT_NO_SSL
    QTcpSocket* socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
#else
    QTcpSocket* socket = new QTcpSocket(this);
#endif
    m_socket = socket;
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &HttpExchange::moved);
    connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::onClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server closing is the normal end of an answer without a length, so the reader judges
        // it. The disconnected signal may lead to onClosed() as well; whichever comes second finds
        // the exchange ended and does nothing.
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else if (m_socket)
            end(m_socket->errorString());
    });
#ifndef QT_NO_SSL
    if (tls) {
        auto* secure = static_cast<QSslSocket*>(socket);
        // Waits for encrypted rather than connected, so that no request byte is written before the
        // TLS handshake is done.
        connect(secure, &QSslSocket::encrypted, this, &HttpExchange::onConnected);
        secure->connectToHostEncrypted(url.host(), quint16(url.port(443)));
        return;
    }
#endif
    connect(socket, &QTcpSocket::connected, this, &HttpExchange::onConnected);
    socket->connectToHost(url.host(), quint16(url.port(80)));
}

void HttpExchange::abort() {
    if (QTcpSocket* socket = m_socket) {
        // Cleared and disconnected before the socket is aborted, so that signals raised by the
        // abort cannot come back into this object. Deletion is deferred because this often runs
        // inside one of the socket's own signals.
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_request.clear();
}

void HttpExchange::onConnected() {
    if (!m_socket) return;
    m_socket->write(m_request);
    m_request.clear();
}

void HttpExchange::onReadyRead() {
    if (!m_socket || m_ended) return;
    QPointer<HttpExchange> alive(this);
    // Taken before feeding, so that head() is emitted once, by the read that completes the header.
    const bool hadHead = m_reader.headRead();
    const QByteArray piece = m_reader.feed(m_socket->readAll());
    emit moved();
    if (!alive || !m_socket) return;
    if (!hadHead && m_reader.headRead()) {
        emit head(m_reader.status(), m_reader.reason(), m_reader.contentLength());
        if (!alive || !m_socket) return;
    }
    if (!piece.isEmpty()) {
        emit bodyPiece(piece);
        if (!alive || !m_socket) return;
    }
    // An answer can be complete while the connection is still open, so the end does not wait for
    // the close.
    if (m_reader.state() == HttpResponseReader::State::Done)
        end();
    else if (m_reader.state() == HttpResponseReader::State::Bad)
        end(QStringLiteral("The answer cannot be read: ") +
            QString::fromLatin1(m_reader.problem()));
}

// The close ends a body of no announced length; before the answer's end it is a failure,
// never a reason to send the request again.
void HttpExchange::onClosed() {
    if (!m_socket || m_ended) return;
    // Bytes still buffered in the socket may complete the answer, so they are read before the
    // reader is told of the close.
    if (m_socket->bytesAvailable() > 0) {
        QPointer<HttpExchange> alive(this);
        onReadyRead();
        if (!alive || !m_socket || m_ended) return;
    }
    m_reader.closed();
    if (m_reader.state() == HttpResponseReader::State::Done)
        end();
    else
        end(QStringLiteral("The connection closed: ") + QString::fromLatin1(m_reader.problem()));
}

void HttpExchange::end(const QString& problem) {
    if (m_ended) return;
    // Set before anything else so that later socket events are ignored. The signal comes last,
    // after the socket is released, as its listener may delete this object or post again.
    m_ended = true;
    abort();
    if (problem.isEmpty())
        emit finished();
    else
        emit failed(Failure::Kind::Network, problem);
}
