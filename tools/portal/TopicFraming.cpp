#include "TopicFraming.h"

#include <QStringDecoder>

namespace TopicFraming {

std::optional<QByteArray> frame(const QString& message) {
    const QByteArray text = message.toUtf8();
    if (text.size() > 0xFFFF) return std::nullopt;
    QByteArray body;
    body.reserve(text.size() + 2);
    body.append(char((text.size() >> 8) & 0xFF));
    body.append(char(text.size() & 0xFF));
    body.append(text);
    return body;
}

std::optional<QString> unframe(const QByteArray& body) {
    if (body.size() < 2) return std::nullopt;
    const qsizetype length = (qsizetype(quint8(body[0])) << 8) | quint8(body[1]);
    if (body.size() - 2 != length) return std::nullopt;
    // Stateless: a character cut at the end is an error, not a state kept for more bytes.
    // A leading byte order mark is text the client sent, and is kept as such.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(body.mid(2));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace TopicFraming
