#include "platform/Device.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

namespace {
std::function<void(const QUrl&)>& opener() {
    static std::function<void(const QUrl&)> f;
    return f;
}
} // namespace

namespace Device {

bool openInBrowser(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (opener()) {
        opener()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void setBrowserOpener(std::function<void(const QUrl&)> f) {
    opener() = std::move(f);
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(640, 960);
}

} // namespace Device
