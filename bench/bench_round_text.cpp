// Writing and reading the round data text of four players on 18 holes, against the least
// work that writes and reads the same tokens in the same run: the tokens appended to one
// reserved buffer, and one pass over the text's string views. Prints figures; not a test.
//
//   build/release/bench/bench_round_text
#include "RoundBuilder.h"
#include "objects/RoundData.h"
#include "rules/RoundText.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QStringTokenizer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Best mean of five runs of `count` calls, in microseconds.
double microseconds(int count, const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            work();
        best = std::min(best, timer.nsecsElapsed() / 1e3 / count);
    }
    return best;
}

} // namespace

int main() {
    const RoundData round = RoundBuilder::benchRound();
    const QString text = RoundText::CreateDataString(round);
    const int count = 300;
    qsizetype sink = 0;

    const double write =
        microseconds(count, [&] { sink += RoundText::CreateDataString(round).size(); });
    RoundData target;
    const double read =
        microseconds(count, [&] { sink += RoundText::readDataString(text, target).tokens; });
    const QStringList tokens = text.split(QLatin1Char('^'));
    QString buffer;
    const double plain = microseconds(count, [&] {
        buffer.clear();
        buffer.reserve(text.size());
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (i) buffer += QLatin1Char('^');
            buffer += tokens.at(i);
        }
        qsizetype read = 0;
        for (const QStringView token : QStringTokenizer(buffer, QLatin1Char('^')))
            read += token.size() + 1;
        sink += buffer.size() + read;
    });

    std::printf("round data text: %lld tokens, %lld characters\n",
                static_cast<long long>(tokens.size()), static_cast<long long>(text.size()));
    std::printf("write                 %8.1f us\n", write);
    std::printf("read                  %8.1f us\n", read);
    std::printf("least work (one buffer, one pass) %8.1f us\n", plain);
    const bool met = (write + read) / plain <= 3;
    std::printf("(write + read) / plain  %.2f  %s (goal at most 3)\n", (write + read) / plain,
                met ? "PASS" : "FAIL");
    return sink == 0 || !met;
}
