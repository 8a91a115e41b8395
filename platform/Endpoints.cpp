/*
 * Keeps three base URLs in one shared object and builds the full addresses from them on each call.
 * The constructor fills the bases through reload(), so the first instance() call already reads the
 * file and the environment. No full address is stored, so a changed base shows in the next one
 * asked for.
 */
#include "platform/Endpoints.h"

#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#ifndef TARVIK_PORTAL_USERS_URL
#define TARVIK_PORTAL_USERS_URL "http://portal.tarvik.invalid:30080"
#endif
#ifndef TARVIK_PORTAL_WEB_URL
#define TARVIK_PORTAL_WEB_URL "https://portal.tarvik.invalid"
#endif
#ifndef TARVIK_API_URL
#define TARVIK_API_URL "http://api.tarvik.invalid"
#endif

namespace {
QUrl withPath(QUrl base, const QString& path) {
    base.setPath(path);
    return base;
}
} // namespace

Endpoints& Endpoints::instance() {
    static Endpoints endpoints;
    return endpoints;
}

Endpoints::Endpoints() {
    reload();
}

void Endpoints::reload() {
    m_portalUsers = QUrl(QStringLiteral(TARVIK_PORTAL_USERS_URL));
    m_portalWeb = QUrl(QStringLiteral(TARVIK_PORTAL_WEB_URL));
    m_api = QUrl(QStringLiteral(TARVIK_API_URL));

    const QString file = QDir(Storage::directory()).filePath(QStringLiteral("endpoints.ini"));
    if (QFile::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        // The current value is the fallback, so a file may name just some of the keys.
        m_portalUsers = QUrl(ini.value(QStringLiteral("portalUsers"), m_portalUsers).toString());
        m_portalWeb = QUrl(ini.value(QStringLiteral("portalWeb"), m_portalWeb).toString());
        m_api = QUrl(ini.value(QStringLiteral("api"), m_api).toString());
    }
    auto fromEnv = [](const char* name, QUrl& target) {
        const QByteArray value = qgetenv(name);
        // An unset and an empty variable read alike here; both keep the earlier value.
        if (!value.isEmpty()) target = QUrl(QString::fromUtf8(value));
    };
    fromEnv("TARVIK_PORTAL_USERS_URL", m_portalUsers);
    fromEnv("TARVIK_PORTAL_WEB_URL", m_portalWeb);
    fromEnv("TARVIK_API_URL", m_api);
}

// Holds until the next reload(), which overwrites all three bases.
void Endpoints::setAll(const QUrl& base) {
    m_portalUsers = base;
    m_portalWeb = base;
    m_api = base;
}

QUrl Endpoints::portalUsersUrl() const {
    return withPath(m_portalUsers, QStringLiteral("/portal/tarvik/users/"));
}
QUrl Endpoints::loginUrl() const {
    return withPath(m_portalWeb, QStringLiteral("/portal/security/mlogin.jsp"));
}
QUrl Endpoints::registrationUrl() const {
    return withPath(m_portalWeb, QStringLiteral("/portal/iphone.jsp"));
}
QUrl Endpoints::apiUrl() const {
    return withPath(m_api, QStringLiteral("/php_library/ruziraruviv/api.php"));
}
