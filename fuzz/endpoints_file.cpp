// The endpoints file of the storage folder: the addresses every request is sent to.
#include "FuzzInput.h"

#include "platform/Endpoints.h"
#include "platform/Storage.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static bool once = [] {
        for (const char* name :
             {"TARVIK_PORTAL_USERS_URL", "TARVIK_PORTAL_WEB_URL", "TARVIK_API_URL"})
            qunsetenv(name);
        return true;
    }();
    (void)once;
    Storage::setDirectory(folder.path());
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("endpoints.ini")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(fuzzBytes(data, size));
    }
    Endpoints& endpoints = Endpoints::instance();
    endpoints.reload();
    // Whatever the file says, each endpoint keeps its own path.
    const QUrl users = endpoints.portalUsersUrl();
    if (users.isValid()) FUZZ_CHECK(users.path() == QStringLiteral("/portal/tarvik/users/"));
    const QUrl login = endpoints.loginUrl();
    if (login.isValid()) FUZZ_CHECK(login.path() == QStringLiteral("/portal/security/mlogin.jsp"));
    (void)endpoints.registrationUrl().toEncoded();
    (void)endpoints.apiUrl().toEncoded();
    return 0;
}
