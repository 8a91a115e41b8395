/*
 * Decodes one HTTP/1.x answer step by step: feed() appends the new bytes to m_buffer, takes heads
 * until the final one is read, then lets readBody() decode what follows. parseHead() picks the
 * body framing from the status and headers, and that choice steers all later reading. m_at marks
 * how much of m_buffer is consumed and returns to 0 at the end of a feed. Done and Bad are final
 * states. The owner has to call closed() when the connection ends, since a body with neither
 * length nor chunks is complete only then.
 */
#include "rules/HttpResponseReader.h"

namespace {
QByteArrayView withoutCr(QByteArrayView line) {
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// Stricter than Qt's number conversions, which also accept a sign and surrounding blanks.
bool isDigits(QByteArrayView text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isToken(QByteArrayView name) {
    if (name.isEmpty()) return false;
    // Refusing blanks makes both "Name : x" and a folded line that starts with a space fail. Bytes
    // above 127 fail too, whether char is signed (they are negative) or unsigned.
    for (char c : name)
        if (c <= ' ' || c >= 127 || c == ':') return false;
    return true;
}
} // namespace

void HttpResponseReader::fail(const char* why) {
    m_state = State::Bad;
    m_problem = why;
    m_buffer.clear();
    m_at = m_scan = 0;
}

QByteArray HttpResponseReader::feed(QByteArrayView bytes) {
    QByteArray out;
    if (m_state == State::Done || m_state == State::Bad) return out;
    m_buffer.append(bytes);
    // One feed may carry interim answers and the final head together, so this repeats until no
    // complete head is left or the final one is read.
    while (m_state == State::Head && readHead()) {
    }
    // What is left here has no empty line yet; the limit keeps a peer that never ends its head
    // from growing the buffer without bound.
    if (m_state == State::Head && m_buffer.size() - m_at > MAX_HEAD_BYTES)
        fail("the head is too long");
    // The body may begin in the same feed as the head. Bytes decoded before a failure are still
    // returned, so a caller has to check state() as well as the result.
    if (m_state == State::Body) readBody(out);
    if (m_state == State::Done) m_buffer.clear();
    // What was read goes at once, so the buffer holds only what is not yet taken.
    m_buffer.remove(0, m_at);
    m_scan -= m_at;
    m_at = 0;
    return out;
}

void HttpResponseReader::closed() {
    // m_status stays 0 through interim answers, so a close straight after a 100 also counts as no
    // answer.
    if (m_state == State::Head)
        fail(m_status == 0 && m_buffer.isEmpty() ? "closed before an answer"
                                                 : "closed in the middle of the head");
    else if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Done;
    else if (m_state == State::Body)
        fail("closed before the end of the body");
}

// A head ends at its first empty line; the scan goes on from where the last feed left it.
bool HttpResponseReader::readHead() {
    const QByteArrayView rest = QByteArrayView(m_buffer).sliced(m_at);
    qsizetype from = m_scan - m_at;
    while (true) {
        const qsizetype end = rest.indexOf('\n', from);
        if (end < 0) {
            // Remembers the start of the unfinished line, not the end of the buffer, so a "\r"
            // whose "\n" comes in the next feed is still seen as an empty line.
            m_scan = m_at + from;
            return false;
        }
        const QByteArrayView line = withoutCr(rest.sliced(from, end - from));
        if (line.isEmpty()) {
            if (from == 0) {
                fail("an empty line before the status line");
                return false;
            }
            const bool taken = parseHead(rest.first(from));
            m_at += end + 1;
            m_scan = m_at;
            return taken && m_state == State::Head; // an interim answer: read the next head
        }
        from = end + 1;
    }
}

bool HttpResponseReader::parseHead(QByteArrayView head) {
    QList<QByteArrayView> lines;
    for (qsizetype from = 0; from < head.size();) {
        qsizetype end = head.indexOf('\n', from);
        if (end < 0) end = head.size();
        lines.append(withoutCr(head.sliced(from, end - from)));
        from = end + 1;
    }
    const QByteArrayView statusLine = lines.value(0);
    // "HTTP/1.x 200 Reason", the reason possibly empty or absent.
    if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 ||
        !isDigits(statusLine.sliced(7, 1)) || statusLine.at(8) != ' ' ||
        !isDigits(statusLine.sliced(9, 3)) ||
        (statusLine.size() > 12 && statusLine.at(12) != ' ')) {
        fail("not an HTTP status line");
        return false;
    }
    const int status = statusLine.sliced(9, 3).toInt();
    if (status < 100 || status > 599) {
        fail("a status outside 100 to 599");
        return false;
    }
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.first(colon))) {
            fail("a header line without a name");
            return false;
        }
        const QByteArray name = line.first(colon).toByteArray().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        // The same length given twice is accepted, but two different ones would leave the end of
        // the body undecided. Other repeated headers are joined, "a" and "b" giving "a, b".
        if (name == "content-length" && headers.contains(name) && headers.value(name) != value) {
            fail("two different lengths");
            return false;
        }
        if (headers.contains(name) && name != "content-length")
            headers[name] += ", " + value;
        else
            headers.insert(name, value);
    }
    if (status == 101) {
        fail("a switch of protocols");
        return false;
    }
    // Nothing of an interim head is stored and m_state stays Head, which makes readHead() return
    // true and feed() try again.
    if (status < 200) return true; // interim: the final answer follows
    m_status = status;
    m_reason = statusLine.size() > 13 ? statusLine.sliced(13).toByteArray() : QByteArray();
    m_headers = headers;
    m_state = State::Body;
    // These statuses carry no body, whatever length or coding their headers announce.
    if (status == 204 || status == 304) {
        m_framing = Framing::None;
        m_state = State::Done;
    } else if (headers.contains("transfer-encoding")) {
        // Transfer-Encoding is tested before Content-Length and wins over it. Only the last coding
        // decides: "gzip, chunked" is read in chunks, and the bytes handed out are still gzip
        // data.
        const QByteArray codings = headers.value("transfer-encoding");
        const QByteArray last = codings.mid(codings.lastIndexOf(',') + 1).trimmed().toLower();
        m_framing = last == "chunked" ? Framing::Chunked : Framing::UntilClose;
    } else if (headers.contains("content-length")) {
        const QByteArray length = headers.value("content-length");
        // Eighteen digits stay below the qint64 maximum of about 9.2e18, so the conversion cannot
        // overflow.
        if (!isDigits(length) || length.size() > 18) {
            fail("a length that is not a number");
            return false;
        }
        m_framing = Framing::Length;
        m_length = length.toLongLong();
        // With no body bytes to wait for, the answer must finish here; another feed may never
        // come.
        if (m_length == 0) m_state = State::Done;
    } else {
        m_framing = Framing::UntilClose;
    }
    return true;
}

bool HttpResponseReader::takeLine(QByteArray& line) {
    const qsizetype end = m_buffer.indexOf('\n', m_at);
    if (end < 0) {
        // Checked on the unfinished line too, so a line without an end cannot pile up in the
        // buffer.
        if (m_buffer.size() - m_at > MAX_LINE_BYTES) fail("a chunk line is too long");
        return false;
    }
    line = withoutCr(QByteArrayView(m_buffer).sliced(m_at, end - m_at)).toByteArray();
    m_at = end + 1;
    if (line.size() > MAX_LINE_BYTES) {
        fail("a chunk line is too long");
        return false;
    }
    return true;
}

void HttpResponseReader::take(QByteArray& out, qint64 most) {
    const qint64 n = qMin<qint64>(m_buffer.size() - m_at, most);
    out.append(QByteArrayView(m_buffer).sliced(m_at, n));
    m_at += n;
    m_bodyBytes += n;
}

void HttpResponseReader::readBody(QByteArray& out) {
    if (m_framing == Framing::UntilClose) {
        take(out, m_buffer.size());
        return;
    }
    if (m_framing == Framing::Length) {
        // Takes no more than the body still lacks; surplus bytes are dropped when feed() clears
        // the buffer on Done.
        take(out, m_length - m_bodyBytes);
        if (m_bodyBytes == m_length) m_state = State::Done;
        return;
    }
    QByteArray line;
    while (m_state == State::Body) {
        switch (m_chunk) {
        case Chunk::Size: {
            if (!takeLine(line)) return;
            const qsizetype semicolon = line.indexOf(';');
            // Extensions after ";" are ignored: "1a;x=1" is a chunk of 26 bytes. Fifteen hex
            // digits stay below 2^60 and fit a qint64. Signs are refused by hand because "-0"
            // would convert to 0 and pass as the last chunk.
            const QByteArray size = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
            bool ok = false;
            const qint64 bytes = size.size() <= 15 ? size.toLongLong(&ok, 16) : -1;
            if (!ok || bytes < 0 || size.startsWith('+') || size.startsWith('-')) {
                fail("a chunk size that is not a number");
                return;
            }
            m_length = bytes;
            m_chunk = bytes == 0 ? Chunk::Trailer : Chunk::Data;
            m_trailerBytes = 0;
            break;
        }
        case Chunk::Data:
            // Without this return the loop would spin forever on an empty buffer.
            if (m_at == m_buffer.size()) return;
            {
                const qint64 before = m_bodyBytes;
                take(out, m_length);
                // m_length counts down what the chunk still lacks: a chunk of 10 arriving as 4 and
                // 6 bytes goes 10, 6, 0.
                m_length -= m_bodyBytes - before;
            }
            if (m_length == 0) m_chunk = Chunk::DataEnd;
            break;
        case Chunk::DataEnd:
            if (!takeLine(line)) return;
            if (!line.isEmpty()) {
                fail("a chunk longer than its size");
                return;
            }
            m_chunk = Chunk::Size;
            break;
        case Chunk::Trailer:
            if (!takeLine(line)) return;
            // Trailer lines are read and dropped; the added 1 counts the line break, and the sum
            // limits the trailer as a whole.
            m_trailerBytes += line.size() + 1;
            if (line.isEmpty())
                m_state = State::Done;
            else if (m_trailerBytes > MAX_HEAD_BYTES)
                fail("the trailer is too long");
            break;
        }
    }
}
