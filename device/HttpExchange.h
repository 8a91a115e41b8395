#pragma once

#include "platform/Failure.h"
#include "rules/HttpResponseReader.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QTcpSocket;

// One POST and its answer on a connection of its own ("Connection: close"), for requests
// that must reach the server at most once: nothing here ever sends the request again, so
// a connection dropped before the answer ends it as failed. TLS for an https address.
// Every exchange ends with exactly one of finished() or failed(), unless aborted.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    explicit HttpExchange(QObject* parent = nullptr);
    ~HttpExchange() override; // aborts

    // The address must be http or https with a host.
    void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body);
    // Closes the connection at once; no signal of this exchange comes after it.
    void abort();

    // The request's bytes as they go out: what the server sees.
    static QByteArray requestHead(const QUrl& url, const QByteArray& contentType, qint64 bodyBytes);

signals:
    // The head of the final answer; contentLength -1 when none is announced.
    void head(int status, const QByteArray& reason, qint64 contentLength);
    void bodyPiece(const QByteArray& piece);
    void moved(); // bytes went out or came in
    void finished();
    void failed(Failure::Kind kind, const QString& message);

private:
    void onConnected();
    void onReadyRead();
    void onClosed();
    void end(const QString& problem = {});

    QPointer<QTcpSocket> m_socket;
    HttpResponseReader m_reader;
    QByteArray m_request;
    bool m_ended = false;
};
