/*
 * Builds RoundData values for tests, from empty rounds to played ones and ones ready for score
 * entry. Hole values are written as short texts separated by spaces, which the fill functions
 * spread over per-hole arrays and lists. The played sample lays out the course first, then the
 * players and their strokes per hole, and scores last. The bench round and the forty-point hole
 * are filled by formula instead, while startRound() goes through the app's own reset, course
 * loading and start stamp. The functions share only constant tables and work on the caller's round
 * or return a new one.
 */
#include "RoundBuilder.h"

#include "rules/CourseLoader.h"
#include "rules/HoleDistances.h"
#include "rules/HoleScoring.h"
#include "rules/RoundReset.h"
#include "rules/RoundStart.h"
#include "rules/StrokeAllocation.h"

#include <QStringList>

namespace RoundBuilder {

namespace {

// Skipping empty parts allows a double space between the two nines without shifting the later
// holes.
QStringList items(const QString& notation) {
    return notation.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// An item that is not a number, "." included, becomes 0 but keeps its place.
QList<int> entries(const QString& notation) {
    QList<int> values;
    for (const QString& item : items(notation))
        values << item.toInt();
    return values;
}

// A "." leaves the hole's present value alone rather than clearing it, so reset the array first if
// old values must go. For example "5 . 4" writes entries 0 and 2 only. Items beyond HOLES are
// dropped, and a short text leaves the remaining holes unchanged.
void fill(PlayerData::HoleArray& array, const QString& notation, Held held) {
    const QStringList values = items(notation);
    for (int e = 0; e < values.size() && e < PlayerData::HOLES; ++e) {
        if (values[e] == QLatin1String(".")) continue;
        array[size_t(e)] =
            held == Held::Texts ? HoleValue(values[e]) : HoleValue(values[e].toInt());
    }
}

// Writes only to entries that already exist, so the list must have its full length beforehand.
// Values are stored as texts, and "." has no special meaning here.
void fill(QList<HoleValue>& list, const QString& notation) {
    const QStringList values = items(notation);
    for (int e = 0; e < values.size() && e < list.size(); ++e)
        list[e] = HoleValue(values[e]);
}

// Completion is worked out again for every hole from what the array now holds, so a hole skipped
// with "." counts as complete if an earlier positive score is still there.
void score(PlayerData& player, const QString& notation, Held held) {
    fill(player.playerScore, notation, held);
    for (int e = 0; e < PlayerData::HOLES; ++e)
        player.playerScoreComplete[size_t(e)] =
            HoleValue::flag(player.playerScore[size_t(e)].toInt() > 0);
}

RoundData freshRound(int players) {
    RoundData round;
    round.numberOfPlayers = players;
    // The par and index lists get one zero per possible hole, so code can index them before a
    // course is set.
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        round.course.par.append(HoleValue(0));
        round.course.index.append(HoleValue(0));
    }
    for (PlayerData& p : round.player)
        p.resetHoles();
    return round;
}

// The number of holes follows from the par text, at most HOLES. Nine pars make a nine-hole course,
// but both lists still have HOLES entries, with zeros after the ninth.
void course(RoundData& round, const QString& name, const QString& par, const QString& index) {
    const int holes = qMin(int(entries(par).size()), PlayerData::HOLES);
    round.courseName = name;
    round.numberOfHoles = holes;
    round.course.numberOfHoles = holes;
    // Clearing first keeps the lists from growing when a course is set on a round that already has
    // one.
    round.course.par.clear();
    round.course.index.clear();
    int total = 0;
    // The zeros must be in place before fill(), which never lengthens a list.
    for (int e = 0; e < PlayerData::HOLES; ++e) {
        round.course.par.append(HoleValue(0));
        round.course.index.append(HoleValue(0));
    }
    fill(round.course.par, par);
    fill(round.course.index, index);
    for (int value : entries(par))
        total += value;
    round.course.courseParTotal = total;
}

// All sixteen values differ, so two fields swapped on the way through a save or load show up.
// slopesAndRatings() gives pointers into the course, and it must not give more than sixteen.
void distinctSlopesAndRatings(CourseData& course) {
    const double values[16] = {125, 128, 131, 119, 70.1, 71.2, 72.3, 68.4,
                               121, 124, 127, 115, 72.1, 72.6, 73.1, 73.4};
    int v = 0;
    for (double* value : course.slopesAndRatings())
        *value = values[v++];
}

namespace {

// The three texts line up by position: item n of each belongs to the same hole.
struct SamplePlayer {
    const char* key;
    const char* first;
    const char* last;
    double hcp;
    int extraStrokes;
    const char* scores; // "." leaves the hole unplayed
    const char* putts;
    const char* fairways;
};

// The -10 fairway entries sit exactly on the par threes of the course in playedSample(), holes 3,
// 7, 11 and 16, so change them together with its pars. Anna has no entries for the last two holes,
// which gives the sample an unfinished card.
const SamplePlayer SAMPLE[4] = {
    {"annasmith", "Anna", "Smith", 12.4, 14, "5 4 3 6 5 6 3 4 5  5 3 6 4 5 4 4 . .",
     "2 2 1 2 2 3 2 1 2  2 2 2 1 3 2 2 . .", "0 -1 -10 0 1 0 -10 0 0  -1 -10 0 0 1 0 -10 . ."},
    {"bertjones", "Bert", "Jones", 20, 22, "6 5 4 6 5 5 4 5 6  5 4 6 5 5 5 3 6 5",
     "2 3 2 2 2 2 2 2 3  2 2 3 2 2 2 1 2 2", "1 0 -10 -1 0 -1 -10 0 1  0 -10 0 -1 0 0 -10 0 1"},
    {"carlalopez", "Carla", "Lopez", 8, 9, "4 4 3 5 4 4 2 4 5  4 3 5 4 5 4 3 5 4",
     "2 2 2 2 1 2 1 2 2  2 2 2 2 2 2 2 2 2", "0 0 -10 0 0 0 -10 0 -1  0 -10 0 0 1 0 -10 0 0"},
    {"daekim", "Dae", "Kim", 26.5, 29, "7 6 4 7 6 6 5 6 7  6 5 7 6 6 6 4 7 6",
     "3 2 2 3 2 2 2 2 3  2 3 2 2 2 3 2 2 2", "-1 1 -10 -1 -1 0 -10 1 0  -1 -10 0 1 -1 0 -10 0 -1"},
};

} // namespace

// The number of players must be from 0 to 4, the size of SAMPLE. The pars add up to 36 for each
// nine, so the course total becomes 72.
void playedSample(RoundData& round, int players) {
    course(round, QStringLiteral("Lakeside Links"), "4 4 3 5 4 4 3 4 5  4 3 5 4 4 4 3 5 4",
           "7 1 15 3 11 9 17 5 13  8 16 2 12 6 10 18 4 14");
    round.numberOfPlayers = players;
    // All four slots are visited, so names and hole values left by an earlier round do not survive
    // in unused ones.
    for (int slot = 0; slot < 4; ++slot) {
        PlayerData& p = round.player[size_t(slot)];
        p.resetHoles();
        if (slot >= players) {
            p.playerName = QString();
            continue;
        }
        const SamplePlayer& s = SAMPLE[slot];
        p.playerName = QString::fromLatin1(s.key);
        p.playerFirstName = QString::fromLatin1(s.first);
        p.playerLastName = QString::fromLatin1(s.last);
        p.playerHcp = s.hcp;
        p.playerExtraStrokes = s.extraStrokes;
    }
    // Runs once the stroke indexes and each player's extra strokes are set, and before the holes
    // are scored.
    StrokeAllocation::SetExtraStrokesPerHole(round);
    for (int slot = 0; slot < players; ++slot) {
        PlayerData& p = round.player[size_t(slot)];
        const SamplePlayer& s = SAMPLE[slot];
        score(p, QString::fromLatin1(s.scores));
        fill(p.playerPutts, QString::fromLatin1(s.putts));
        fill(p.playerFwHit, QString::fromLatin1(s.fairways));
        for (int e = 0; e < PlayerData::HOLES; ++e) {
            // Only holes with a positive score get points, a result to par and a green in
            // regulation value; the others keep what they had.
            if (p.playerScore[size_t(e)].toInt() <= 0) continue;
            const HoleValue par = round.course.par[e];
            HoleScoring::CalculateStableford(p, e, par);
            HoleScoring::CalculateToPar(p, e, par);
            HoleScoring::SetGir(p, e, par);
        }
    }
    // Done after the scoring loop, which would otherwise calculate over the zero points. It gives
    // the first player a penalty and no points on hole 6, where the score is 6 on a par 4.
    if (players > 0) {
        PlayerData& first = round.player[0];
        first.playerStableford[5] = HoleValue(0);
        first.playerPenalties[5] = HoleValue(1);
    }
}

// Pass at most 18 as holesPlayed. It changes only the hole results: the current hole stays 12
// whatever is passed.
RoundData benchRound(int holesPlayed) {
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
        // Pars run 3, 4, 5 and repeat, six of each, which gives 18 + 24 + 30 = 72 and agrees with
        // courseParTotal. They are stored as texts, unlike the scores below.
        course.par.append(HoleValue(QString::number(3 + h % 3)));
        course.index.append(HoleValue(QString::number(h + 1)));
    }
    for (int j = 0; j < course.numberOfCoordinates; ++j) {
        CourseCoordinates& point = course.courseCoords[j];
        // Spreads the 300 points over holes 0 to 17 in turn: the first twelve holes get 17 points
        // each and the other six get 16.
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
        for (int h = 0; h < holesPlayed; ++h) {
            // Scores stay between 4 and 6 and shift by one per player: on the first hole the four
            // players have 4, 5, 6 and 4. The points are a constant 2, not calculated from these
            // scores.
            player.playerScore[h] = HoleValue(4 + (h + p) % 3);
            player.playerScoreComplete[h] = HoleValue::flag(true);
            player.playerPutts[h] = HoleValue(2);
            player.playerStableford[h] = HoleValue(2);
            player.playerFwHit[h] = HoleValue(h % 3 - 1);
        }
    }
    return round;
}

// The object repeats every 5 points, and the pair of position and side every 9, so a full
// combination returns only after 45. Point 7, for example, is water, center, right.
void fortyPointHole(RoundData& round) {
    const char* objects[] = {"green", "bunker", "water", "other", "fairway"};
    const char* onObject[] = {"front", "center", "back"};
    const char* sides[] = {"left", "middle", "right"};
    for (int k = 0; k < HoleDistances::MAX_HOLE_POINTS; ++k) {
        CourseCoordinates& p = round.course.courseCoords[size_t(k)];
        // Points number their hole from zero while currentHole starts at one, so these belong to
        // the current hole set below.
        p.coordinateHoleNumber = 0;
        p.coordinateObject = QString::fromLatin1(objects[k % 5]);
        p.coordinateDescription = QStringLiteral("tree line");
        p.coordinateOnObject = QString::fromLatin1(onObject[k % 3]);
        p.coordinateSideFW = QString::fromLatin1(sides[(k / 3) % 3]);
        p.coordinateLat = 33.9 + k * 0.0001;
        p.coordinateLatNS = QStringLiteral("S");
        p.coordinateLong = 18.4 + (k % 7) * 0.0001;
        p.coordinateLongEW = QStringLiteral("E");
    }
    round.course.numberOfCoordinates = HoleDistances::MAX_HOLE_POINTS;
    round.currentHole = 1;
}

const QList<Golfer> FOUR = {{"Ann", "Lee", "f", 18.8, 20},
                            {"Bo", "Berg", "m", 4.2, 4},
                            {"Cy", "Moss", "m", 30, 33},
                            {"Di", "Kerr", "f", 11.5, 12}};

// Takes at most four players, the length of FOUR. Slots beyond the given number are not touched,
// so clear the round first if it held more players.
void seat(RoundData& round, int players) {
    round.numberOfPlayers = players;
    for (int p = 0; p < players; ++p) {
        const Golfer& golfer = FOUR.at(p);
        PlayerData& slot = round.player[p];
        slot.playerName = golfer.first + QLatin1Char(' ') + golfer.last;
        slot.playerFirstName = golfer.first;
        slot.playerLastName = golfer.last;
        slot.playerGender = golfer.gender;
        slot.playerHcp = golfer.hcp;
        slot.playerTee =
            golfer.gender == QLatin1String("m") ? QStringLiteral("Yellow") : QStringLiteral("Red");
        slot.playerExtraStrokes = golfer.extraStrokes;
    }
}

// The reset comes first so nothing from an earlier round remains. When the course does not load,
// the players are not seated and the start is not stamped, but the old contents are already gone.
bool startRound(RoundData& round, int players, const QString& courseName,
                const QString& storedCourseText) {
    RoundReset::resetRoundData(round);
    if (!CourseLoader::loadCourse(round, courseName, storedCourseText).loaded) return false;
    seat(round, players);
    // A fixed start time instead of the clock keeps the stamped round the same from run to run.
    RoundStart::stampNewRound(round, QDateTime(QDate(2024, 7, 3), QTime(9, 5)));
    return true;
}

} // namespace RoundBuilder
