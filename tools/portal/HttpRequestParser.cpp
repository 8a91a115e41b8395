/*
 * Gathers one request in a buffer until the blank line after the headers, parses that head once,
 * then waits for as many body bytes as it announced. feed() drives this on each read, parseHead()
 * fills the request fields and the body length, and fail() ends the parse with a status. Once the
 * state leaves Incomplete, it stays as it is.
 */
#include "HttpRequestParser.h"

#include <QList>

HttpRequestParser::State HttpRequestParser::feed(const QByteArray& bytes) {
    if (m_state != State::Incomplete) return m_state;
    m_buffer.append(bytes);

    if (!m_haveHead) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) return m_buffer.size() > MaxHeaderBytes ? fail(431) : m_state;
        // One read can bring an over-long head together with its end, so the limit is tested here
        // as well as above.
        if (end > MaxHeaderBytes) return fail(431);
        if (!parseHead(m_buffer.left(end))) return m_state;
        m_buffer.remove(0, end + 4);
        m_haveHead = true;
    }

    // Without a Content-Length the length stays 0, and the request completes as soon as its head
    // is in.
    if (m_buffer.size() < m_bodyLength) return m_state;
    m_body = m_buffer.left(m_bodyLength);
    m_buffer.clear();
    m_state = State::Complete;
    return m_state;
}

HttpRequestParser::State HttpRequestParser::fail(int status) {
    m_errorStatus = status;
    m_state = State::Bad;
    m_buffer.clear();
    return m_state;
}

bool HttpRequestParser::parseHead(const QByteArray& head) {
    // Each line keeps its "\r" here; the trimmed() calls take it off.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> parts = lines.first().trimmed().split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') ||
        !parts[2].startsWith("HTTP/1.")) {
        fail(400);
        return false;
    }
    m_method = parts[0];
    const qsizetype question = parts[1].indexOf('?');
    m_path = question < 0 ? parts[1] : parts[1].left(question);
    m_rawQuery = question < 0 ? QByteArray() : parts[1].mid(question + 1);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(400);
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Repeated headers are combined as HTTP allows.
        m_headers[name] = m_headers.contains(name) ? m_headers[name] + ", " + value : value;
    }

    if (m_headers.contains("transfer-encoding")) {
        fail(400);
        return false;
    }
    if (m_headers.contains("content-length")) {
        bool ok = false;
        const QByteArray text = m_headers.value("content-length");
        m_bodyLength = text.toLongLong(&ok);
        // toLongLong() takes a sign, so "+5" would convert to 5; the sign needs its own test.
        if (!ok || m_bodyLength < 0 || text.startsWith('+') || text.startsWith('-')) {
            fail(400);
            return false;
        }
        if (m_bodyLength > MaxBodyBytes) {
            fail(413);
            return false;
        }
    }
    return true;
}
