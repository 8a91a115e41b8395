#pragma once

// What the backup bench's yardsticks share: their command line and the web API request
// as a bare network manager posts it.
#include <QCoreApplication>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>
#include <cstdio>

namespace ApiFloor {

// "NAME API_BASE_URL DATABASE_FILE USER"; empty (after the usage line) when not so.
inline QStringList arguments(const char* name) {
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4) return args;
    std::fprintf(stderr, "usage: %s API_BASE_URL DATABASE_FILE USER\n", name);
    return {};
}

inline QNetworkRequest request(const QString& base) {
    QNetworkRequest request(QUrl(base + QStringLiteral("/php_library/ruziraruviv/api.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

} // namespace ApiFloor
