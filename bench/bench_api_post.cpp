// API form posts, six at a time against the local stand-in: Qt's network layer (kept-alive
// connections, a dropped one sent again) against requests sent at most once (a connection
// of their own each). Run by run, each ratio against the network layer's run next to it.
// Prints figures; not a test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_api_post
#include "CpuTime.h"
#include "PortalStandIn.h"
#include "platform/HttpRequest.h"
#include "platform/Network.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Figures {
    double wallMs;
    double cpuMs;
};

// `total` posts of a `bodyBytes` value, at most `window` on the way at a time.
Figures post(PortalStandIn& server, Network& network, bool once, int total, int bodyBytes,
             int window) {
    QUrl url = server.baseUrl();
    url.setPath("/php_library/ruziraruviv/api.php");
    const FormFields fields = {{"cmd", "backupplayers"},
                               {"username", "4712345678"},
                               {"name", QString(bodyBytes, QLatin1Char('a'))}};
    int issued = 0, ended = 0;
    std::vector<std::unique_ptr<HttpRequest>> requests;
    std::function<void()> next = [&] {
        while (issued < total && issued - ended < window) {
            auto request = std::make_unique<HttpRequest>(&network);
            request->setSentOnce(once);
            request->setBulk(true);
            request->postForm(
                url, fields,
                [&](const QByteArray&) {
                    ++ended;
                    next();
                },
                [&](const Failure&) {
                    ++ended;
                    next();
                });
            requests.push_back(std::move(request));
            ++issued;
        }
    };
    const double cpu = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    next();
    (void)QTest::qWaitFor([&] { return ended == total; }, 120000);
    return {clock.nsecsElapsed() / 1e6, (cpuSeconds() - cpu) * 1000};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PortalStandIn server;
    if (!server.listen()) return 1;
    Network network;
    const int runs = 5;
    for (const int bodyBytes : {2 * 1024, 120 * 1024}) {
        const int total = bodyBytes > 4096 ? 150 : 600;
        std::vector<double> wall, cpu;
        double onceWall = 0, qtWall = 0;
        for (int run = 0; run < runs; ++run) {
            const Figures qt = post(server, network, false, total, bodyBytes, 6);
            const Figures once = post(server, network, true, total, bodyBytes, 6);
            wall.push_back(once.wallMs / qt.wallMs);
            cpu.push_back(once.cpuMs / qt.cpuMs);
            qtWall += qt.wallMs / total / runs;
            onceWall += once.wallMs / total / runs;
        }
        std::printf("%d posts of %d KiB: network layer %.3f ms a post, sent once %.3f ms a post; "
                    "median ratio sent once / network layer: wall %.2f, cpu %.2f\n",
                    total, bodyBytes / 1024, qtWall, onceWall, median(wall), median(cpu));
    }
    return 0;
}
