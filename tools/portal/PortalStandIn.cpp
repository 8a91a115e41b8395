#include "PortalStandIn.h"

#include "HttpRequestParser.h"
#include "TopicFraming.h"
#include "TopicResponder.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

const QByteArray UsersPath = "/portal/tarvik/users/";
const QByteArray LoginPath = "/portal/security/mlogin.jsp";
const QByteArray RegistrationPath = "/portal/iphone.jsp";
const QByteArray ApiPath = "/php_library/ruziraruviv/api.php";
const QByteArray PlainText = "text/plain; charset=UTF-8";

// Query items percent-decoded; "+" stays a plus sign, as the app encodes every blank.
QList<QPair<QByteArray, QByteArray>> queryItems(const QByteArray& rawQuery) {
    QList<QPair<QByteArray, QByteArray>> items;
    if (rawQuery.isEmpty()) return items;
    // Splitting comes before decoding, so an encoded "%26" or "%3D" stays inside its value.
    // "a=1&b" gives a with "1" and b with an empty value.
    for (const QByteArray& item : rawQuery.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = equals < 0 ? item : item.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        items.append(
            {QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

QString queryValue(const QByteArray& rawQuery, const QByteArray& name) {
    for (const auto& [itemName, value] : queryItems(rawQuery))
        if (itemName == name) return QString::fromUtf8(value);
    return {};
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace

PortalStandIn::PortalStandIn(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    m_data.loadSample();
    connect(m_server, &QTcpServer::newConnection, this, &PortalStandIn::acceptConnections);
}

// Open connections (NoReply, pending delays) are children of the server and go with it;
// their timers are bound to the sockets and never fire afterwards.
PortalStandIn::~PortalStandIn() = default;

bool PortalStandIn::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 PortalStandIn::port() const {
    return m_server->serverPort();
}

QUrl PortalStandIn::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QString PortalStandIn::errorString() const {
    return m_server->errorString();
}

void PortalStandIn::acceptConnections() {
    // One newConnection signal can stand for several waiting sockets, so the queue is emptied each
    // time.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto parser = std::make_shared<HttpRequestParser>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, parser] {
            const auto before = parser->state();
            const auto state = parser->feed(socket->readAll());
            // feed() keeps returning Incomplete while bytes are missing and Complete once done, so
            // only the change of state passes here and a request is handled once, even if more
            // bytes follow it.
            if (state == before) return;
            if (state == HttpRequestParser::State::Bad) {
                // A request that does not parse is not recorded and uses up no fault.
                send(socket,
                     {parser->errorStatus(), PlainText, reasonPhrase(parser->errorStatus())});
                return;
            }
            onRequest(socket,
                      {parser->method(), parser->path(), parser->rawQuery(), parser->headers(),
                       parser->body(), QString(), QStringList(), ApiCall()});
        });
    }
}

void PortalStandIn::onRequest(QTcpSocket* socket, Request request) {
    const Fault fault = m_faults.isEmpty() ? m_defaultFault : m_faults.dequeue();

    // Decode the message before recording, so that the record shows it whatever the fault.
    if (request.path == UsersPath && request.method == "POST") {
        if (const auto message = TopicFraming::unframe(request.body)) {
            request.message = *message;
            request.fields = message->split(QLatin1Char('^'));
        }
    }
    if (request.path == ApiPath && request.method == "POST")
        request.api = ApiCall::fromForm(request.body);
    m_requests.append(request);
    emit requestReceived(int(m_requests.size() - 1));

    switch (fault.kind) {
    case Fault::None:
        send(socket, handle(request));
        break;
    case Fault::Delay: {
        const Response response = handle(request);
        QTimer::singleShot(fault.delayMs, socket, [socket, response] { send(socket, response); });
        break;
    }
    case Fault::NoReply:
        break;
    case Fault::CloseConnection:
        socket->disconnectFromHost();
        break;
    case Fault::HttpError:
        send(socket, {fault.httpStatus, PlainText, QByteArray()});
        break;
    case Fault::RawBody:
        send(socket, {200, PlainText, fault.body});
        break;
    case Fault::Trickle: {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\n";
        if (fault.announced >= 0)
            head += "Content-Length: " + QByteArray::number(fault.announced) + "\r\n";
        sendForever(socket, head + "Connection: close\r\n\r\n",
                    fault.body.isEmpty() ? QByteArray("x") : fault.body, qMax(1, fault.delayMs));
        break;
    }
    case Fault::Endless:
        sendForever(socket,
                    "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                    "Connection: close\r\n\r\n",
                    QByteArray(64 * 1024, 'x'), 0);
        break;
    case Fault::Wire:
        if (!fault.piece.isEmpty()) {
            sendForever(socket, fault.body, fault.piece, fault.delayMs);
        } else {
            socket->write(fault.body);
            socket->disconnectFromHost();
        }
        break;
    case Fault::Huge:
        sendHuge(socket);
        break;
    case Fault::CutShort:
        sendCutShort(socket, handle(request));
        break;
    case Fault::BrokenOff:
        sendHalf(socket, fault.body.isEmpty() ? handle(request).body : fault.body);
        break;
    case Fault::Stalled:
        sendHalf(socket, fault.body.isEmpty() ? handle(request).body : fault.body, false);
        break;
    case Fault::Slow:
        sendSlowly(socket, fault.body.isEmpty() ? handle(request).body : fault.body, fault.delayMs,
                   fault.httpStatus);
        break;
    }
}

int PortalStandIn::openConnections() const {
    int open = 0;
    for (const QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
        open += socket->state() == QAbstractSocket::ConnectedState;
    return open;
}

QString PortalStandIn::directoryReply(const QStringList& labels) {
    // Labels "A" and "B" give "DirectoryListRes^2§A§B§^"; an empty list gives
    // "DirectoryListRes^0§§^".
    const QString section = QStringLiteral("\u00A7");
    return directoryReplyField(QString::number(labels.size()) + section + labels.join(section) +
                               section);
}

QString PortalStandIn::directoryReplyField(const QString& listField) {
    return QStringLiteral("DirectoryListRes^") + listField + QLatin1Char('^');
}

QString PortalStandIn::courseReply(const QString& record) {
    return QStringLiteral("\r\nTopicGetRes^Topic^Course^") + record + QLatin1Char('^');
}

QString PortalStandIn::playerReply(const QString& label, const QString& record) {
    return QStringLiteral("TopicGetRes^Topic^Player^TopicId^") + label + QLatin1Char('^') + record +
           QLatin1Char('^');
}

// A head, then a piece every everyMs (0: as fast as the client takes them) until the
// client closes: a body, or a head, that the client must cut off.
void PortalStandIn::sendForever(QTcpSocket* socket, const QByteArray& head, const QByteArray& piece,
                                int everyMs) {
    socket->write(head);
    if (everyMs > 0) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, piece] {
            if (socket->state() == QAbstractSocket::ConnectedState) socket->write(piece);
        });
        timer->start(everyMs);
        return;
    }
    auto refill = [socket, piece] {
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 256 * 1024)
            socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    refill();
}

void PortalStandIn::sendHuge(QTcpSocket* socket) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: " +
                  QByteArray::number(HUGE_BODY_BYTES) + "\r\nConnection: close\r\n\r\n");
    socket->write(QByteArray(HUGE_BODY_BYTES, 'x'));
}

// Without a length the close is the end of the body, so the client cannot tell it short.
void PortalStandIn::sendCutShort(QTcpSocket* socket, const Response& response) {
    if (socket->state() != QAbstractSocket::ConnectedState) return;
    // The status is sent as 200 whatever the response holds; only the type and half the body come
    // from it. Of a body of 9 bytes 4 are sent.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + response.contentType +
                  "\r\nConnection: close\r\n\r\n" + response.body.left(response.body.size() / 2));
    socket->disconnectFromHost();
}

// An answer broken off: its whole length announced, half of it sent, the connection closed.
void PortalStandIn::sendHalf(QTcpSocket* socket, const QByteArray& body, bool close) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
    socket->write(body.left(body.size() / 2));
    if (close) socket->disconnectFromHost();
}

// A link that keeps moving, slowly: the whole answer in the end.
void PortalStandIn::sendSlowly(QTcpSocket* socket, const QByteArray& body, int everyMs, int bytes) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
    auto* timer = new QTimer(socket);
    // The handler's own captures are const and cannot count, so the position is kept behind a
    // shared pointer from tick to tick.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, bytes, sent] {
        if (socket->state() != QAbstractSocket::ConnectedState) return timer->stop();
        // mid() stops at the end of the body: 10 bytes in steps of 4 go out as 4, 4 and 2, and the
        // count reaches 12, which ends the sending. The lower bound of 1 keeps a step of 0 from
        // going on forever.
        socket->write(body.mid(*sent, qMax(1, bytes)));
        *sent += qMax(1, bytes);
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(qMax(1, everyMs));
}

// The path is tested before the method, so an unknown path gets 404 with any method.
PortalStandIn::Response PortalStandIn::handle(Request& request) {
    if (request.path == UsersPath) {
        if (request.method != "POST") return {405, PlainText, "Method Not Allowed"};
        return handleTopic(request);
    }
    if (request.path == LoginPath) {
        if (request.method != "POST" && request.method != "GET")
            return {405, PlainText, "Method Not Allowed"};
        return handleLogin(request);
    }
    if (request.path == ApiPath) {
        if (request.method != "POST") return {405, PlainText, "Method Not Allowed"};
        return handleApi(request);
    }
    if (request.path == RegistrationPath) {
        if (request.method != "GET") return {405, PlainText, "Method Not Allowed"};
        return registrationPage(request);
    }
    return {404, PlainText, "Not Found"};
}

PortalStandIn::Response PortalStandIn::handleTopic(Request& request) {
    // onRequest() stored the decoded text already; it is unframed again only to tell bad framing
    // from an empty message.
    if (!TopicFraming::unframe(request.body)) return {400, PlainText, "Bad framing"};
    TopicResponder responder(m_data);
    return {200, PlainText, responder.reply(request.message).toUtf8()};
}

PortalStandIn::Response PortalStandIn::handleLogin(const Request& request) {
    // The credentials are read from the query for GET and POST alike; the body is not looked at. A
    // refused login is still status 200, and the answer's text alone tells the result.
    const bool ok = m_data.acceptsLogin(queryValue(request.rawQuery, "userName"),
                                        queryValue(request.rawQuery, "passCode"));
    return {200, PlainText, ok ? QByteArray("OK\n") : QByteArray("FAILED\n")};
}

PortalStandIn::Response PortalStandIn::handleApi(const Request& request) {
    ApiResponder responder(m_data);
    if (!responder.accepts(request.api)) return {400, PlainText, "Missing field"};
    return {200, PlainText, responder.reply(request.api)};
}

QList<ApiCall> PortalStandIn::apiCalls() const {
    QList<ApiCall> calls;
    for (const Request& r : m_requests)
        if (r.path == ApiPath && r.method == "POST") calls.append(r.api);
    return calls;
}

PortalStandIn::Response PortalStandIn::registrationPage(const Request& request) {
    // The value comes from the request and goes into the page, so it is escaped: a "<" in it must
    // show as text, not act as markup.
    const QString device = queryValue(request.rawQuery, "devid").toHtmlEscaped();
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                       "<title>Tarvik registration</title></head><body>\n"
                       "<h1>Register for Tarvik</h1>\n"
                       "<p>This is the local portal stand-in: registration is not available. "
                       "Log in with one of its sample accounts.</p>\n"
                       "<p>Device: %1</p>\n</body></html>\n")
            .arg(device);
    return {200, "text/html; charset=UTF-8", page.toUtf8()};
}

void PortalStandIn::send(QTcpSocket* socket, const Response& response) {
    if (socket->state() != QAbstractSocket::ConnectedState) return; // the client gave up
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    // disconnectFromHost() lets the bytes already written go out before it closes.
    socket->disconnectFromHost();
}

QString PortalStandIn::logLine(const Request& request) {
    QByteArray target = request.path;
    if (!request.rawQuery.isEmpty()) {
        // The name is decoded for the test, so an encoded spelling of passCode is masked too.
        // "userName=ann&passCode=1" is logged as "userName=ann&passCode=****"; the recorded
        // request keeps the value.
        QList<QByteArray> items = request.rawQuery.split('&');
        for (QByteArray& item : items) {
            const qsizetype equals = item.indexOf('=');
            const QByteArray name = equals < 0 ? item : item.left(equals);
            if (QByteArray::fromPercentEncoding(name) == "passCode") item = name + "=****";
        }
        target += '?' + items.join('&');
    }
    QString line =
        QString::fromLatin1(request.method) + QLatin1Char(' ') + QString::fromUtf8(target);
    if (!request.message.isEmpty()) {
        const QStringList& f = request.fields;
        auto valueOf = [&f](const QString& key) {
            // Names sit at even positions and values after them. Stepping by two keeps a value
            // that reads "Topic" from being taken for a name, and a last name without a value is
            // skipped.
            for (qsizetype i = 0; i + 1 < f.size(); i += 2)
                if (f[i] == key) return f[i + 1];
            return QString();
        };
        // One arg() call fills all three places in a single pass, so a "%2" inside a value stays
        // as it is.
        line += QStringLiteral(" %1 %2 (Subscriber %3)")
                    .arg(valueOf("M2T"), valueOf("Topic"), valueOf("Subscriber"));
    }
    return line;
}
