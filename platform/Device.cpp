#include "platform/Device.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

namespace Device {

void keepHeapLean() {
#ifdef __GLIBC__
    // glibc raises its mmap threshold to the size of each large block freed, so after the
    // first screen change every later rendering lands in the heap, which never shrinks below
    // its highest block in use. A fixed threshold keeps them as mappings of their own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace Device
