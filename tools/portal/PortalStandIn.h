#pragma once

#include "ApiResponder.h"
#include "PortalData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A local stand-in for the maker's portal, for tests and demos. Listens on 127.0.0.1
// only and serves, on one port:
//   POST /portal/tarvik/users/        portal topic messages (framed body)
//   POST or GET /portal/security/mlogin.jsp?userName=..&passCode=..&devid=..
//                                     login: "OK\n" for a sample account, else "FAILED\n"
//   GET /portal/iphone.jsp?devid=..   the registration page (a small HTML page)
//   POST /php_library/ruziraruviv/api.php
//                                     the web API's form requests (see ApiResponder.h)
// Anything else gets 404, a wrong method 405, a topic body whose length prefix does not
// match (or that is not UTF-8) 400. Every answer carries "Connection: close"; a
// connection carries one request.
//
// It starts with the sample data of data/ (accounts, courses, players); player, round
// and backup stores change it for as long as the object lives.
//
// Every parsed request is recorded and announced by requestReceived. Faults can be
// scripted: pushFault queues one for the next request (one per request, in order);
// setDefaultFault applies whenever the queue is empty. A faulted request is recorded
// but, unless the fault is Delay, CutShort or a BrokenOff without a body of its own, not
// handled: a faulted store stores nothing. A delayed request is handled at once and only
// its answer waits; a CutShort or BrokenOff one is handled and half its answer sent. NoReply
// connections stay open until the client gives up or this object is destroyed.
//
// Trickle, Endless and Huge answer with a body that a client must cut off (time-out, size
// cap); they stop when the client closes the connection. CutShort closes the connection
// halfway through an answer of no announced length, which a client reads as a whole one;
// BrokenOff announces the whole length first, so the client sees the answer fail.
//
// Qt's HTTP client sends a request once more when its connection closes before any byte
// of a reply, so a client of Qt sees a CloseConnection as a failure only when the resend
// meets one too: push two, or make it the default fault. A request the app sends at most
// once (HttpRequest::setSentOnce) is never sent again: one CloseConnection fails it.
//
// Replies to topic messages: see TopicResponder.h.
class PortalStandIn : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;                       // without the query
        QByteArray rawQuery;                   // after "?", as sent (still percent-encoded)
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        QString message;    // the topic message text when the body is a valid framed message
        QStringList fields; // message split on "^"
        ApiCall api;        // the form fields of a web API request
    };

    struct Fault {
        enum Kind {
            None,            // answer normally
            Delay,           // answer normally after delayMs
            NoReply,         // keep the connection open, never answer
            CloseConnection, // close the connection without a response
            HttpError,       // status httpStatus, empty body
            RawBody,         // 200 with exactly body
            Trickle,   // 200 (of length `announced` if >= 0): body (or "x") every delayMs, forever
            Endless,   // 200 of no announced length: bytes as fast as they are taken, forever
            Huge,      // 200 announcing and sending HUGE_BODY_BYTES
            CutShort,  // 200 of no announced length: the first half of the answer, closed
            BrokenOff, // 200 announcing the answer's length; half of it, then closed
            Slow,      // the answer (or body) with its length, httpStatus bytes every delayMs
            Stalled,   // 200 announcing the answer's length; half of it, then nothing
            Wire       // `body` verbatim, head and all, then closed; with a `piece`, instead that
                       // piece every delayMs (0: as fast as taken), forever
        } kind = None;
        int delayMs = 0;
        int httpStatus = 500;
        QByteArray body;
        qint64 announced = -1; // Trickle: the Content-Length it announces; -1: none
        QByteArray piece = {}; // Wire: what follows the bytes forever

        static Fault raw(const QByteArray& body) { return {RawBody, 0, 200, body}; }
        static Fault raw(const QString& body) { return raw(body.toUtf8()); }
        static Fault delay(int ms) { return {Delay, ms, 200, {}}; }
        static Fault noReply() { return {NoReply, 0, 200, {}}; }
        static Fault closed() { return {CloseConnection, 0, 200, {}}; }
        static Fault status(int httpStatus) { return {HttpError, 0, httpStatus, {}}; }
        static Fault trickle(int everyMs, qint64 announced = -1) {
            return {Trickle, everyMs, 200, {}, announced};
        }
        static Fault endless() { return {Endless, 0, 200, {}}; }
        static Fault huge() { return {Huge, 0, 200, {}}; }
        static Fault cutShort() { return {CutShort, 0, 200, {}}; }
        // The normal answer, or body when one is given, broken off half-way.
        static Fault brokenOff(const QByteArray& body = {}) { return {BrokenOff, 0, 200, body}; }
        // The normal answer, or body when one is given, `bytes` at a time every everyMs.
        static Fault slow(int everyMs, int bytes, const QByteArray& body = {}) {
            return {Fault::Slow, everyMs, bytes, body};
        }
        static Fault stalled(const QByteArray& body = {}) { return {Fault::Stalled, 0, 200, body}; }
        // Any answer a server might give, well formed or not.
        static Fault wire(const QByteArray& bytes, const QByteArray& piece = {}, int everyMs = 0) {
            return {Wire, everyMs, 200, bytes, -1, piece};
        }
    };
    static constexpr qint64 HUGE_BODY_BYTES = 6 * 1024 * 1024;

    // Bodies of the portal's replies, for scripting RawBody faults.
    // DirectoryListRes^COUNT§LABEL§...§ with the count of the labels.
    static QString directoryReply(const QStringList& labels);
    // DirectoryListRes^FIELD^: field 1 exactly as given.
    static QString directoryReplyField(const QString& listField);
    // A course fetch's reply around a course record (the record is field 3).
    static QString courseReply(const QString& record);
    // A player fetch's reply around a player record (the record is field 5).
    static QString playerReply(const QString& label, const QString& record);

    explicit PortalStandIn(QObject* parent = nullptr);
    ~PortalStandIn() override;

    // Port 0 picks a free port. False when the port cannot be bound.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QUrl baseUrl() const; // "http://127.0.0.1:PORT"
    QString errorString() const;

    QList<Request> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Connections a client has open now; one the client gives up on (an aborted request)
    // is closed.
    int openConnections() const;

    void pushFault(const Fault& fault) { m_faults.enqueue(fault); }
    void setDefaultFault(const Fault& fault) { m_defaultFault = fault; }

    // What the portal holds now.
    QStringList courseNames() const { return m_data.courseNames(); }
    QString courseRecord(const QString& name) const { return m_data.courseRecord(name); }
    QStringList playerLabels(const QString& subscriber) const {
        return m_data.playerLabels(subscriber);
    }
    QString playerRecord(const QString& subscriber, const QString& label) const {
        return m_data.playerRecord(subscriber, label).value_or(QString());
    }
    QList<PortalRound> rounds() const { return m_data.rounds(); }
    // A user's backup of one table ("players", "golfbag", "strokes", "rounds"), in the order
    // first stored, and the invitations the API was asked to send.
    QList<QStringList> backupRecords(const QString& user, const QString& table) const {
        return m_data.backupRecords(user, table);
    }
    QList<PortalInvitation> invitations() const { return m_data.invitations(); }
    // The web API requests received, in order.
    QList<ApiCall> apiCalls() const;

    // The request line for a log, with the passCode value masked; topic messages add
    // their request word, subject and subscriber.
    static QString logLine(const Request& request);

signals:
    void requestReceived(int index);

private:
    struct Response {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    void acceptConnections();
    void onRequest(QTcpSocket* socket, Request request);
    Response handle(Request& request);
    Response handleTopic(Request& request);
    Response handleLogin(const Request& request);
    Response handleApi(const Request& request);
    static Response registrationPage(const Request& request);
    static void send(QTcpSocket* socket, const Response& response);
    static void sendForever(QTcpSocket* socket, const QByteArray& head, const QByteArray& piece,
                            int everyMs);
    static void sendHuge(QTcpSocket* socket);
    static void sendCutShort(QTcpSocket* socket, const Response& response);
    static void sendHalf(QTcpSocket* socket, const QByteArray& body, bool close = true);
    static void sendSlowly(QTcpSocket* socket, const QByteArray& body, int everyMs, int bytes);

    QTcpServer* m_server;
    PortalData m_data;
    QList<Request> m_requests;
    QQueue<Fault> m_faults;
    Fault m_defaultFault;
};
