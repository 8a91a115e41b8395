// tarvik-portal-standin: serves the local portal stand-in until killed.
#include "PortalStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Exits with 2 for an unusable port value and 1 when the port cannot be bound; otherwise the event
// loop's result is returned.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tarvik-portal-standin");

    QCommandLineParser options;
    options.setApplicationDescription("Local stand-in of the Tarvik portal on 127.0.0.1.");
    options.addHelpOption();
    const QCommandLineOption portOption("port", "Port to listen on (default 30080).", "N", "30080");
    options.addOption(portOption);
    options.process(app);

    bool ok = false;
    const uint port = options.value(portOption).toUInt(&ok);
    // The range is tested before the cast to quint16, which would wrap 65536 to 0 and so pick a
    // free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "Invalid port: %s\n", qPrintable(options.value(portOption)));
        return 2;
    }

    PortalStandIn portal;
    if (!portal.listen(quint16(port))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(portal.errorString()));
        return 1;
    }
    // The index refers to the recorded list, so the list must not be cleared before this handler
    // reads it.
    QObject::connect(&portal, &PortalStandIn::requestReceived, &portal, [&portal](int index) {
        std::fprintf(stderr, "%s\n",
                     PortalStandIn::logLine(portal.requests().at(index)).toLocal8Bit().constData());
    });
    // The address comes from the portal, so with port 0 it shows the port really taken. The flush
    // lets a program reading through a pipe see it before exec blocks.
    std::printf("Portal stand-in listening on %s\n", qPrintable(portal.baseUrl().toString()));
    std::fflush(stdout);
    return app.exec();
}
