#include "ApiResponder.h"

namespace {
QString formDecode(QByteArray text) {
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}
} // namespace

QString ApiCall::value(const QString& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

bool ApiCall::has(const QString& name) const {
    for (const auto& field : fields)
        if (field.first == name) return true;
    return false;
}

ApiCall ApiCall::fromForm(const QByteArray& body) {
    ApiCall call;
    if (body.isEmpty()) return call;
    for (const QByteArray& item : body.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = equals < 0 ? item : item.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        call.fields.append({formDecode(name), formDecode(value)});
    }
    return call;
}

QByteArray ApiResponder::reply(const ApiCall& call) {
    // Each command the stand-in speaks answers here.
    (void)m_data;
    // An invitation to follow a round: the API would send the e-mail. The app reads no
    // answer; a short one stands in for the API's.
    if (call.cmd() == QStringLiteral("tarvikinviteaudience"))
        return call.value(QStringLiteral("email")).isEmpty() ? QByteArrayLiteral("FAILED")
                                                             : QByteArrayLiteral("OK");
    return {};
}
