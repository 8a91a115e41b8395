// Start-up, screen change and idle figures of the app core. Prints figures; not a test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_core
#include "CpuTime.h"
#include "app/ScreenTable.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/StageView.h"
#include "platform/Storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from construction to the first frame actually drawn.
template <class Make> double timeToFirstFrame(Make make) {
    // The clock starts before make runs, so construction, layout and show all count.
    QElapsedTimer timer;
    timer.start();
    bool drawn = false;
    // The window is held here so that it lives through the wait. It writes to drawn, which is
    // declared first and therefore outlives it. The wait's result is dropped: a window that never
    // draws yields about 10,000 ms instead of an error.
    auto window = make(drawn);
    (void)QTest::qWaitFor([&] { return drawn; }, 10000);
    return timer.nsecsElapsed() / 1e6;
}

class BareView : public QGraphicsView {
public:
    bool* drawn;
    explicit BareView(QGraphicsScene* scene, bool* flag) : QGraphicsView(scene), drawn(flag) {}
    void paintEvent(QPaintEvent* e) override {
        // Painting comes first, so the flag rises only once the frame's content has been painted.
        QGraphicsView::paintEvent(e);
        *drawn = true;
    }
};

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty; nine
// values give the one at index 4, an even count the upper of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the first Tarvik is built, so the runs work in a temporary folder, which is
    // removed when dir goes out of scope.
    Storage::setDirectory(dir.path());
    const int rounds = 9;

    // Run by run: the bare window, then the app; each app run divided by the bare run next
    // to it.
    std::vector<double> bare, tarvik, ratios;
    for (int i = 0; i < rounds; ++i) {
        bare.push_back(timeToFirstFrame([](bool& drawn) {
            auto scene = std::make_unique<QGraphicsScene>(0, 0, 640, 960);
            QFont font(QStringLiteral("Verdana"));
            font.setPixelSize(26);
            scene->addSimpleText(QStringLiteral("Login"), font)->setPos(40, 200);
            auto view = std::make_unique<BareView>(scene.get(), &drawn);
            view->resize(640, 960);
            view->show();
            // Moving the pointers leaves both objects where they are, so the view's scene pointer
            // stays valid. The pair destroys its second member first, hence the view goes before
            // its scene.
            return std::make_pair(std::move(scene), std::move(view));
        }));
        tarvik.push_back(timeToFirstFrame([](bool& drawn) {
            auto window = std::make_unique<Tarvik>(screenTable());
            QObject::connect(window->view(), &StageView::frameDrawn, [&drawn] { drawn = true; });
            window->resize(640, 960);
            window->show();
            return window;
        }));
        // An app run of 90 ms beside a bare run of 60 ms gives 1.5. The median of these ratios can
        // differ from the ratio of the two medians printed with it.
        ratios.push_back(tarvik.back() / bare.back());
    }
    std::printf("start-up to first drawn frame, %d runs in turn, medians: app %.1f ms, bare Qt "
                "window with one text %.1f ms, paired ratio %.2f\n",
                rounds, median(tarvik), median(bare), median(ratios));

    Tarvik window(screenTable());
    window.resize(640, 960);
    window.show();
    (void)QTest::qWaitFor([&] { return window.isReady(); });
    StateMachine* root = window.root();
    const int changes = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i) {
        root->changeState(GameConstants::LOGIN_STATE);
        // Handles the events pending after each change, so their cost falls within the timed loop.
        QCoreApplication::processEvents();
    }
    std::printf("changeState round trip: %.3f ms per change\n",
                timer.nsecsElapsed() / 1e6 / changes);

    int frames = 0;
    QObject::connect(window.view(), &StageView::frameDrawn, [&frames] { ++frames; });
    // Half a second for redraws left over from the changes; the counter is then zeroed so that
    // they don't count as idle frames.
    QTest::qWait(500);
    frames = 0;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(3000);
    // Divides by the time really elapsed, as the wait may overrun its 3 seconds. CPU time of 0.03
    // s over 3 s prints as 1%, where 100% is one core fully busy.
    const double seconds = idle.nsecsElapsed() / 1e9;
    std::printf("idle with a screen shown: %.2f%% CPU, %.1f frames drawn per second\n",
                100 * (cpuSeconds() - cpuBefore) / seconds, frames / seconds);
    return 0;
}
