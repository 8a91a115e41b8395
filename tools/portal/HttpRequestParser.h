#pragma once

#include <QByteArray>
#include <QHash>

// Reads one HTTP/1.x request from the bytes of a connection as they arrive: the request
// line, the headers and a body of Content-Length bytes. Chunked bodies are not supported
// (no client of the portal sends them).
class HttpRequestParser {
public:
    enum class State { Incomplete, Complete, Bad };

    // Adds bytes and returns the state reached. Once Complete or Bad, further bytes are
    // ignored: a connection carries one request.
    State feed(const QByteArray& bytes);
    State state() const { return m_state; }

    // Valid once Complete.
    QByteArray method() const { return m_method; }
    QByteArray path() const { return m_path; }         // the target before "?"
    QByteArray rawQuery() const { return m_rawQuery; } // the target after "?", undecoded
    QHash<QByteArray, QByteArray> headers() const { return m_headers; } // lower-case names
    QByteArray body() const { return m_body; }

    // Valid once Bad: the status to answer with (400, 413 or 431).
    int errorStatus() const { return m_errorStatus; }

    static constexpr qsizetype MaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype MaxBodyBytes = 1024 * 1024;

private:
    State fail(int status);
    bool parseHead(const QByteArray& head);

    State m_state = State::Incomplete;
    QByteArray m_buffer;
    bool m_haveHead = false;
    qsizetype m_bodyLength = 0;
    int m_errorStatus = 0;
    QByteArray m_method;
    QByteArray m_path;
    QByteArray m_rawQuery;
    QHash<QByteArray, QByteArray> m_headers;
    QByteArray m_body;
};
