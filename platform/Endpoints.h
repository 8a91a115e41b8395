#pragma once

#include <QUrl>

// Where the maker's portal and web API live. Kept apart from the settings store:
// build-time defaults, overridden by "endpoints.ini" in the storage directory and then
// by the environment (TARVIK_PORTAL_USERS_URL, TARVIK_PORTAL_WEB_URL, TARVIK_API_URL),
// so that tests and demos can point the app at a local stand-in.
class Endpoints {
public:
    static Endpoints& instance();

    // Full addresses of the endpoints.
    QUrl portalUsersUrl() const;  // .../portal/tarvik/users/
    QUrl loginUrl() const;        // .../portal/security/mlogin.jsp
    QUrl registrationUrl() const; // .../portal/iphone.jsp
    QUrl apiUrl() const;          // .../php_library/ruziraruviv/api.php

    void setPortalUsersBase(const QUrl& url) { m_portalUsers = url; }
    void setPortalWebBase(const QUrl& url) { m_portalWeb = url; }
    void setApiBase(const QUrl& url) { m_api = url; }
    // Points every endpoint at one server (the local stand-in).
    void setAll(const QUrl& base);

    // Re-reads defaults, the storage directory's endpoints.ini and the environment.
    void reload();

private:
    Endpoints();
    QUrl m_portalUsers;
    QUrl m_portalWeb;
    QUrl m_api;
};
