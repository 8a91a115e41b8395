#pragma once

// The turns of the event loop while it runs: a 1 ms timer records how long after its last
// tick each tick comes, which is how long the loop was held in between. A frame at 60 a
// second leaves 16 ms: a longer turn is a frame the user misses.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

class EventLoopTurns {
public:
    static constexpr int GOAL_MS = 16;

    EventLoopTurns() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(m_clock.restart()); });
    }
    // Counts from now on, adding to what was counted before.
    void resume() {
        m_clock.start();
        m_timer.start(1);
    }
    void pause() {
        if (!m_timer.isActive()) return;
        m_timer.stop();
        note(m_clock.elapsed());
    }
    qint64 longest() const { return m_longest; }
    int over() const { return m_over; }

private:
    void note(qint64 ms) {
        m_longest = std::max(m_longest, ms);
        if (ms > GOAL_MS) ++m_over;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    int m_over = 0;
};
