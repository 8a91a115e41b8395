/*
 * Turns a player's round and the course into the texts and marks of one nine of the scorecard.
 * card() fills the rows through the cell functions, then adds the totals, which are worked out for
 * both nines whichever one is shown. Course lists and fairway entries are read through
 * CardEntries, which answers for a missing entry, so a short par or index list still fills the
 * card. Nothing is kept between calls.
 */
#include "rules/CardColumns.h"

#include "rules/CardEntries.h"

namespace CardColumns {

namespace {

Totals sumTotals(long long out, long long in) {
    return {QString::number(out), QString::number(in), QString::number(out + in)};
}

// CardEntries::sum takes a first entry and a count, so the second call adds entries 9 to 17.
Totals arrayTotals(const PlayerData::HoleArray& array) {
    return sumTotals(CardEntries::sum(array, 0, ROWS), CardEntries::sum(array, ROWS, ROWS));
}

struct FairwayCount {
    long long hits = 0;
    long long recorded = 0;
};

// A hole counts by its fairway entry and its par alone, played or not.
FairwayCount countFairways(const PlayerData& player, const CourseData& course, int first) {
    FairwayCount count;
    for (int e = first; e < first + ROWS; ++e) {
        // Par 3 holes are left out of both counts; a hole whose par the course lacks reads as par
        // 0 and stays in.
        if (CardEntries::whole(course.par, e) == 3) continue;
        const int fairway = CardEntries::fairway(player.playerFwHit, e);
        // A miss to either side raises only the recorded count, so entries 0, 1, -1 and -10 give 1
        // hit of 3 recorded.
        if (fairway != CardEntries::FAIRWAY_NOT_RECORDED) ++count.recorded;
        if (fairway == 0) ++count.hits;
    }
    return count;
}

} // namespace

QString holeNumberText(Nine nine, int row) {
    return QString::number(firstEntry(nine) + row + 1);
}

QString courseCellText(const QList<HoleValue>& list, int entry) {
    const HoleValue value = CardEntries::at(list, entry);
    return value.isSet() ? value.toText() : QStringLiteral("0");
}

QString recordedCellText(const HoleValue& value) {
    return value.toInt() == 0 ? QString() : value.toText();
}

QString toParCellText(long long running, const HoleValue& score) {
    if (score.toInt() == 0) return QString();
    if (running == 0) return QStringLiteral("E");
    return QString::number(running);
}

QString stablefordCellText(const HoleValue& points) {
    const int value = points.toInt();
    return value == 0 ? QString() : QString::number(value);
}

// An entry with nothing recorded also ends at the default picture, so the result has meaning only
// together with fairwayPictureShown.
QString getFWImage(const PlayerData& player, int entry) {
    switch (CardEntries::whole(player.playerFwHit, entry)) {
    case -1:
        return QStringLiteral("fw_miss_left");
    case 1:
        return QStringLiteral("fw_miss_right");
    default:
        return QStringLiteral("fw_hit");
    }
}

bool fairwayPictureShown(const PlayerData& player, const CourseData& course, int entry) {
    // An entry that holds no number is not recorded (the percentages skip it): no
    // picture claims a hit for it. The number -10 is a recorded value and shows.
    const bool holdsNumber =
        CardEntries::fairway(player.playerFwHit, entry) != CardEntries::FAIRWAY_NOT_RECORDED ||
        CardEntries::whole(player.playerFwHit, entry) == CardEntries::FAIRWAY_NOT_RECORDED;
    return holdsNumber && CardEntries::whole(player.playerScore, entry) != 0 &&
           CardEntries::whole(course.par, entry) != 3;
}

QString wholePercentText(long long hits, long long recorded) {
    // Multiplying before dividing keeps the fraction until the cut: 2 of 3 gives 200 / 3 = 66,
    // where 2 / 3 first would give 0.
    const long long percent = recorded > 0 ? hits * 100 / recorded : 0;
    return QString::number(percent) + QLatin1Char('%');
}

Card card(const PlayerData& player, const CourseData& course, Nine nine) {
    Card c;
    const int first = firstEntry(nine);
    // The running to par starts afresh on each nine and runs on over unplayed holes.
    long long running = 0;
    for (int k = 0; k < ROWS; ++k) {
        const int e = first + k;
        const size_t i = static_cast<size_t>(e);
        Row& row = c.rows[static_cast<size_t>(k)];
        row.hole = holeNumberText(nine, k);
        row.par = courseCellText(course.par, e);
        row.index = courseCellText(course.index, e);
        row.score = recordedCellText(player.playerScore[i]);
        row.putts = recordedCellText(player.playerPutts[i]);
        // Added before the cell is written, so the cell includes its own hole: to-par values 1, 0,
        // -1 on played holes show "1", "1", "E".
        running += player.playerToPar[i].toInt();
        row.toPar = toParCellText(running, player.playerScore[i]);
        row.stableford = stablefordCellText(player.playerStableford[i]);
        row.girDot = player.playerGir[i].toInt() != 0;
        row.blackoutRing = player.playerPenalties[i].toInt() == 1;
        row.fairwayShown = fairwayPictureShown(player, course, e);
        row.fairwayPicture = getFWImage(player, e);
    }
    c.par =
        sumTotals(CardEntries::sum(course.par, 0, ROWS), CardEntries::sum(course.par, ROWS, ROWS));
    c.score = arrayTotals(player.playerScore);
    c.putts = arrayTotals(player.playerPutts);
    c.toPar = arrayTotals(player.playerToPar);
    c.stableford = arrayTotals(player.playerStableford);
    c.gir = arrayTotals(player.playerGir);
    const FairwayCount front = countFairways(player, course, 0);
    const FairwayCount back = countFairways(player, course, ROWS);
    // The total comes from the added counts, not from the two percentages: 1 of 1 and 0 of 3 give
    // "100%", "0%" and "25%".
    c.fairway = {wholePercentText(front.hits, front.recorded),
                 wholePercentText(back.hits, back.recorded),
                 wholePercentText(front.hits + back.hits, front.recorded + back.recorded)};
    return c;
}

} // namespace CardColumns
