#pragma once

// What a bench's case prints from a process of its own and its parent reads back: one
// line "RESULT name=value ...", and the peak resident growth of the process while the
// case ran. Qt Core only, so that a yardstick program can share it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace CaseResult {

using Figures = QMap<QString, double>;

// A figure of /proc/self/status in KiB.
inline qint64 statusKiB(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Peak resident growth from the moment of start(): the kernel's high-water mark is reset
// to what is resident now.
class PeakMemory {
public:
    void start() {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        m_base = statusKiB("VmRSS:");
    }
    double growthMiB() const { return (statusKiB("VmHWM:") - m_base) / 1024.0; }

private:
    qint64 m_base = 0;
};

// The time ("ms") and the peak resident growth ("peakMiB") from its construction on.
class Span {
public:
    Span() {
        m_peak.start();
        m_timer.start();
    }
    Figures figures() const {
        return {{QStringLiteral("ms"), double(m_timer.elapsed())},
                {QStringLiteral("peakMiB"), m_peak.growthMiB()}};
    }

private:
    PeakMemory m_peak;
    QElapsedTimer m_timer;
};

inline void print(const Figures& figures) {
    std::printf("RESULT");
    for (auto it = figures.begin(); it != figures.end(); ++it)
        std::printf(" %s=%.3f", qPrintable(it.key()), it.value());
    std::printf("\n");
    std::fflush(stdout);
}

// The figures of a process's output; empty when it printed none.
inline Figures read(const QByteArray& output) {
    Figures figures;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("RESULT")) continue;
        for (const QByteArray& pair : line.split(' ').mid(1)) {
            const QList<QByteArray> kv = pair.split('=');
            figures[QString::fromLatin1(kv.value(0))] = kv.value(1).toDouble();
        }
    }
    return figures;
}

// The command line of a bench of paired runs: "[--pairs N] [ROUNDS...]".
struct Sizes {
    int pairs;
    QList<int> rounds;
};
inline Sizes sizes(QStringList args, int pairs, const QList<int>& rounds) {
    Sizes out{pairs, {}};
    if (args.value(0) == QLatin1String("--pairs")) {
        out.pairs = std::max(1, args.value(1).toInt());
        args = args.mid(2);
    }
    for (const QString& arg : args)
        out.rounds << arg.toInt();
    if (out.rounds.isEmpty()) out.rounds = rounds;
    return out;
}

} // namespace CaseResult
