// From a tap on the score "+" or "-" of score entry (four players, 18 holes) to the frame
// that shows the new score: the release of the finger, the rule, the refresh of the rows
// and dots, and the drawing. Prints figures; not a test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_score_tap
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/StageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QPointF centreOfScoreButton(Harness& h, const QString& label) {
    for (Stage::Button* b : h.buttons())
        if (b->label() == label && b->scenePos().y() == 270)
            return b->mapToScene(b->boundingRect().center());
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Harness h;
    h.startLoggedIn(QStringLiteral("4712345678"));
    if (!h.startSampleRound(h.root()->currentRound, 4)) return 1;
    h.open(GameConstants::SCORE_STATE);
    h.settle(200);

    StageView* view = h.app()->view();
    QWidget* viewport = view->viewport();
    const QPoint plus = view->stageToView(centreOfScoreButton(h, QStringLiteral("+")));
    const QPoint minus = view->stageToView(centreOfScoreButton(h, QStringLiteral("-")));

    QElapsedTimer timer;
    bool waiting = false;
    std::vector<double> times;
    QObject::connect(view, &StageView::frameDrawn, view, [&] {
        if (!waiting) return;
        waiting = false;
        times.push_back(timer.nsecsElapsed() / 1e6);
    });
    const int taps = 400;
    for (int i = 0; i < taps; ++i) {
        // Up and down in turn, so the score stays near par.
        const QPoint at = (i / 2) % 2 == 0 ? plus : minus;
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        h.settle(2);
        waiting = true;
        timer.start();
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        if (!QTest::qWaitFor([&] { return !waiting; }, 1000)) {
            std::printf("no frame after tap %d\n", i);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("tap on a score to the frame drawn, %zu taps, four players\n", times.size());
    const bool met = times.back() <= 16;
    std::printf("median %6.2f ms   95th %6.2f ms   worst %6.2f ms   %s (goal every tap within "
                "16 ms)\n",
                times[times.size() / 2], times[times.size() * 95 / 100], times.back(),
                met ? "PASS" : "FAIL");
    return met ? 0 : 1;
}
