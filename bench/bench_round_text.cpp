// Writing and reading the round data text of four players on 18 holes, against a plain
// split and join of the same tokens in the same run. Prints figures; not a test.
//
//   build/release/bench/bench_round_text
#include "objects/RoundData.h"
#include "rules/RoundText.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

RoundData fullRound() {
    RoundData round;
    round.roundkey = QStringLiteral("1700000000000");
    round.date = QStringLiteral("9:05  3/7/2024");
    round.courseName = QStringLiteral("Hollow Pines");
    round.numberOfHoles = 18;
    round.currentHole = 12;
    round.numberOfPlayers = 4;
    CourseData& course = round.course;
    course.numberOfHoles = 18;
    course.courseParTotal = 72;
    course.numberOfCoordinates = 300;
    for (double* value : course.slopesAndRatings())
        *value = 71.2;
    for (int h = 0; h < 18; ++h) {
        course.par.append(HoleValue(QString::number(3 + h % 3)));
        course.index.append(HoleValue(QString::number(h + 1)));
    }
    for (int j = 0; j < course.numberOfCoordinates; ++j) {
        CourseCoordinates& point = course.courseCoords[j];
        point.coordinateHoleNumber = j % 18;
        point.coordinateObject = QStringLiteral("green");
        point.coordinateOnObject = QStringLiteral("front");
        point.coordinateSideFW = QStringLiteral("middle");
        point.coordinateLatNS = QStringLiteral("N");
        point.coordinateLongEW = QStringLiteral("W");
        point.coordinateLat = 52.98765 + j * 1e-5;
        point.coordinateLong = 6.876543 + j * 1e-5;
    }
    for (int p = 0; p < 4; ++p) {
        PlayerData& player = round.player[p];
        player.resetHoles();
        player.playerName = QStringLiteral("First%1 Last%1").arg(p);
        player.playerFirstName = QStringLiteral("First%1").arg(p);
        player.playerLastName = QStringLiteral("Last%1").arg(p);
        player.playerGender = QStringLiteral("m");
        player.playerHcp = 18.8 + p;
        player.playerTee = QStringLiteral("Yellow");
        player.playerExtraStrokes = 20 + p;
        for (int h = 0; h < 12; ++h) {
            player.playerScore[h] = HoleValue(4 + (h + p) % 3);
            player.playerScoreComplete[h] = HoleValue::flag(true);
            player.playerPutts[h] = HoleValue(2);
            player.playerStableford[h] = HoleValue(2);
            player.playerFwHit[h] = HoleValue(h % 3 - 1);
        }
    }
    return round;
}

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
    const RoundData round = fullRound();
    const QString text = RoundText::CreateDataString(round);
    const int count = 300;
    qsizetype sink = 0;

    const double write =
        microseconds(count, [&] { sink += RoundText::CreateDataString(round).size(); });
    RoundData target;
    const double read =
        microseconds(count, [&] { sink += RoundText::readDataString(text, target).tokens; });
    const double plain = microseconds(
        count, [&] { sink += text.split(QLatin1Char('^')).join(QLatin1Char('^')).size(); });

    std::printf("round data text: %lld tokens, %lld characters\n",
                static_cast<long long>(text.split(QLatin1Char('^')).size()),
                static_cast<long long>(text.size()));
    std::printf("write                 %8.1f us\n", write);
    std::printf("read                  %8.1f us\n", read);
    std::printf("plain split and join  %8.1f us\n", plain);
    std::printf("(write + read) / plain  %.2f (goal at most 3)\n", (write + read) / plain);
    return sink == 0;
}
