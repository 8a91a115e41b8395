// Time from a tap to the frame drawn on the round views, for a round of four players on
// 18 holes: "Card" from the statistics, each statistics page tab, the nine switch, the
// skins card and "Stats" back, at the stage size and at a phone's. Prints figures; not a
// test.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_round_views
#include "RoundBuilder.h"
#include "app/ScreenTable.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/StageView.h"
#include "platform/Storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace GameConstants;

namespace {

constexpr int REPEATS = 40;

struct Figures {
    double median = 0, worst = 0;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

class Bench {
public:
    explicit Bench(QSize window) {
        Storage::setDirectory(m_dir.path());
        m_window.resize(window);
        m_window.show();
        (void)QTest::qWaitFor([this] { return m_window.isReady(); }, 10000);
        QObject::connect(m_window.view(), &StageView::frameDrawn, [this] { m_drawn = true; });
        RoundBuilder::playedSample(root()->currentRound, 4);
    }

    StateMachine* root() const { return m_window.root(); }

    // Opens a screen and waits until it is drawn, outside the timing.
    void open(int code) {
        m_drawn = false;
        root()->changeState(code);
        waitForFrame();
    }

    // Milliseconds from the press of a tap on a stage point to the next frame drawn.
    double tap(QPointF stagePoint) {
        QWidget* viewport = m_window.view()->viewport();
        const QPoint p = m_window.view()->stageToView(stagePoint);
        // Nothing left over before the tap.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_drawn = false;
        QElapsedTimer timer;
        timer.start();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p);
        waitForFrame();
        return timer.nsecsElapsed() / 1e6;
    }

private:
    void waitForFrame() {
        QElapsedTimer guard;
        guard.start();
        while (!m_drawn && guard.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_drawn = false;
    }

    QTemporaryDir m_dir;
    Tarvik m_window{screenTable()};
    bool m_drawn = false;
};

// Menu bar slots and title-bar buttons, at their centres.
const QPointF CARD_SLOT(3 * 128 + 64, 910);
const QPointF STATS_SLOT(1 * 128 + 64, 910);
const QPointF GAMES_BUTTON(570, 50);
const QPointF BACK_NINE(570, 50);
const QPointF FRONT_NINE(70, 50);
const QPointF GENERAL_TAB(160, 440), SCORE_TAB(335, 440), PUTTS_TAB(520, 440);

// One tap's figures; false when a tap took longer than a frame.
bool print(const char* what, const std::vector<double>& ms) {
    const Figures f = figures(ms);
    std::printf("%-44s median %6.2f ms, worst %6.2f ms (%d taps)  %s\n", what, f.median, f.worst,
                int(ms.size()), f.worst <= 16 ? "PASS" : "FAIL");
    return f.worst <= 16;
}

bool run(QSize window) {
    Bench bench(window);
    std::vector<double> card, stats, general, score, putts, back, front, games;
    // Each tap must land on the screen it is meant for.
    auto on = [&](int code, double ms) {
        if (bench.root()->currentScreenCode() != code) {
            std::printf("a tap did not reach screen %d\n", code);
            std::exit(1);
        }
        return ms;
    };
    for (int i = 0; i < REPEATS; ++i) {
        bench.open(STATISTICS_STATE);
        score.push_back(on(STATISTICS_STATE, bench.tap(SCORE_TAB)));
        putts.push_back(on(STATISTICS_STATE, bench.tap(PUTTS_TAB)));
        general.push_back(on(STATISTICS_STATE, bench.tap(GENERAL_TAB)));
        card.push_back(on(SCORECARD_STATE, bench.tap(CARD_SLOT)));
        back.push_back(on(SCORECARD_STATE, bench.tap(BACK_NINE)));
        front.push_back(on(SCORECARD_STATE, bench.tap(FRONT_NINE)));
        stats.push_back(on(STATISTICS_STATE, bench.tap(STATS_SLOT)));
        games.push_back(on(GAMES_STATE, bench.tap(GAMES_BUTTON)));
    }
    std::printf("four players, 18 holes, window %d by %d; tap to frame drawn (goal: within "
                "16 ms)\n",
                window.width(), window.height());
    bool met = print("\"Card\" on the statistics: the scorecard", card);
    met = print("score page tab", score) && met;
    met = print("putts page tab", putts) && met;
    met = print("general page tab", general) && met;
    met = print("\"Back\" on the scorecard: the back nine", back) && met;
    met = print("\"Front\" on the scorecard: the front nine", front) && met;
    met = print("\"Stats\" on the scorecard: the statistics", stats) && met;
    met = print("\"Games\" on the statistics: the skins card", games) && met;
    return met;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool stage = run(QSize(640, 960));   // the stage at scale 1
    const bool phone = run(QSize(1080, 1920)); // a phone's full screen: the stage drawn at 1.6875
    return stage && phone ? 0 : 1;
}
