#pragma once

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
// Anything else gets 404, a wrong method 405, a topic body whose length prefix does not
// match (or that is not UTF-8) 400. Every answer carries "Connection: close"; a
// connection carries one request.
//
// It starts with the sample data of data/ (accounts, courses, players); player and
// Round stores change it for as long as the object lives.
//
// Every parsed request is recorded and announced by requestReceived. Faults can be
// scripted: pushFault queues one for the next request (one per request, in order);
// setDefaultFault applies whenever the queue is empty. A faulted request is recorded
// but, unless the fault is Delay, not handled: a faulted store stores nothing. A
// delayed request is handled at once and only its answer waits. NoReply connections stay
// open until the client gives up or this object is destroyed.
//
// Qt's HTTP client sends a request once more when its connection closes before any byte
// of a reply, so a client of Qt sees a CloseConnection as a failure only when the resend
// meets one too: push two, or make it the default fault.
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
    };

    struct Fault {
        enum Kind {
            None,            // answer normally
            Delay,           // answer normally after delayMs
            NoReply,         // keep the connection open, never answer
            CloseConnection, // close the connection without a response
            HttpError,       // status httpStatus, empty body
            RawBody          // 200 with exactly body
        } kind = None;
        int delayMs = 0;
        int httpStatus = 500;
        QByteArray body;
    };

    explicit PortalStandIn(QObject* parent = nullptr);
    ~PortalStandIn() override;

    // Port 0 picks a free port. False when the port cannot be bound.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QUrl baseUrl() const; // "http://127.0.0.1:PORT"
    QString errorString() const;

    QList<Request> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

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
    static Response registrationPage(const Request& request);
    static void send(QTcpSocket* socket, const Response& response);

    QTcpServer* m_server;
    PortalData m_data;
    QList<Request> m_requests;
    QQueue<Fault> m_faults;
    Fault m_defaultFault;
};
