#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

// Reads one HTTP/1.x answer from the bytes of its connection as they arrive: the status
// line, the headers, and a body of Content-Length bytes, in chunks, or up to the close.
// Interim 1xx answers are skipped. The body is handed back piece by piece as it is
// decoded, never gathered; only an unfinished head or chunk line is held, within limits.
class HttpResponseReader {
public:
    enum class State {
        Head, // the status line and headers are still arriving
        Body, // the head is read; the body is arriving
        Done, // the whole answer is read; later bytes are ignored
        Bad   // not an answer this reader can take; later bytes are ignored
    };

    static constexpr qsizetype MAX_HEAD_BYTES = 64 * 1024;
    static constexpr qsizetype MAX_LINE_BYTES = 4 * 1024; // a chunk size or trailer line

    // Adds bytes of the connection and returns the body bytes they complete.
    QByteArray feed(QByteArrayView bytes);
    // The peer closed the connection: an answer read up to the close is Done, one cut
    // short (its length or last chunk not reached, or no head) is Bad.
    void closed();

    State state() const { return m_state; }
    bool headRead() const { return m_state == State::Body || m_state == State::Done; }
    // Valid once the head is read.
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    QHash<QByteArray, QByteArray> headers() const { return m_headers; } // lower-case names
    // The body's announced length, or -1 for chunks or a body read up to the close.
    qint64 contentLength() const { return m_framing == Framing::Length ? m_length : -1; }
    qint64 bodyBytes() const { return m_bodyBytes; }
    // Why the answer is Bad.
    QByteArray problem() const { return m_problem; }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class Chunk { Size, Data, DataEnd, Trailer };

    void fail(const char* why);
    bool readHead(); // true when a final head was taken from m_buffer
    bool parseHead(QByteArrayView head);
    void readBody(QByteArray& out);
    bool takeLine(QByteArray& line); // from m_buffer, without its line end
    void take(QByteArray& out, qint64 most);

    State m_state = State::Head;
    Framing m_framing = Framing::None;
    Chunk m_chunk = Chunk::Size;
    QByteArray m_buffer;
    qsizetype m_at = 0;   // m_buffer before this is read
    qsizetype m_scan = 0; // the head's lines before this hold no empty one
    qint64 m_trailerBytes = 0;
    int m_status = 0;
    QByteArray m_reason;
    QHash<QByteArray, QByteArray> m_headers;
    qint64 m_length = 0; // announced length, or what is left of the current chunk
    qint64 m_bodyBytes = 0;
    QByteArray m_problem;
};
