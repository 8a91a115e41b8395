#include "platform/QuitSignals.h"

#include "platform/Log.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
int g_sockets[2] = {-1, -1}; // [0] written by the handler, [1] read on the event loop

// Only async-signal-safe calls: one byte sent, never blocking (a full socket already says
// that a signal came), never raising SIGPIPE, errno as it was.
extern "C" void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t sent =
        ::send(g_sockets[0], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    errno = saved;
}

void setAction(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A save interrupted by a signal goes on rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : SIGNALS)
        sigaction(s, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (g_sockets[0] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        qCWarning(lcScreen) << "The quit signals cannot be taken in";
        return;
    }
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);
    setAction(onQuitSignal);
}

QuitSignals::~QuitSignals() {
    if (!m_notifier) return;
    setAction(SIG_DFL);
    delete m_notifier;
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}

void QuitSignals::readSignals() {
    char bytes[16];
    while (::read(g_sockets[1], bytes, sizeof bytes) > 0) {
    }
    if (m_received) return;
    m_received = true;
    // Ctrl+C also ends a program reading the log through a pipe: a log line written to
    // that pipe during the end's saves must not end the app before they are done.
    std::signal(SIGPIPE, SIG_IGN);
    qCDebug(lcScreen) << "A quit signal came; the app ends";
    emit received();
}

#else

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::readSignals() {}

#endif
