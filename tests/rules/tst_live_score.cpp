// The live-score package byte for byte, and when score entry saves and sends it.
#include "RoundBuilder.h"
#include "objects/RoundData.h"
#include "rules/LiveScore.h"
#include "rules/ScoreEntry.h"

#include <QTest>
#include <cmath>

// Lets the control travel as a test data column in saveAndSend_data.
Q_DECLARE_METATYPE(ScoreEntry::Control)

namespace {

// One player on a 9-hole course, two holes played and an entry made on hole 10.
RoundData nineHoleRound() {
    using namespace RoundBuilder;
    RoundData round = freshRound(1);
    round.roundkey = "1700000000000";
    course(round, "Hollow", "4 3 5 4 4 3 5 4 4", "7 17 1 11 3 15 5 13 9");
    distinctSlopesAndRatings(round.course);
    seat(round, 1); // Ann Lee
    PlayerData& ann = round.player[0];
    // A dot skips its hole and keeps what is there: the later ". 3" leaves the 5 on hole 1. The 7
    // sits at index 9, past a 9-hole round, and must not show up in the package.
    fill(ann.playerScore, "5 . . . . . . . . 7"); // hole 10 is not the round's
    fill(ann.playerPutts, "2 . . 2");             // putts on hole 4 before any score
    // Hole 2 as read back from a saved round.
    fill(ann.playerScore, ". 3", Held::Texts);
    // Texts and numbers must give the same output: hole 2, held as texts, goes out as 1:3:1:0 just
    // as hole 1 goes out as 0:5:2:0.
    fill(ann.playerPutts, ". 1", Held::Texts);
    // Slot 1 is outside the one-player round, so this name must stay out of the package until the
    // player count rises, as it does in fullRound.
    round.player[1].playerFirstName = "Stale";
    return round;
}

} // namespace

class LiveScoreTest : public QObject {
    Q_OBJECT
private slots:
    void onePlayerNineHoles() {
        // Fields are split by "|", the keys and values inside a field by ";". The two lists given
        // to course() end up under Cn0 and Cn1, so hole 1 reads C10;4;C11;7, and Cn2 to Cn5 are 0.
        // Holes count from 1 in these keys but from 0 in RRph, where p is the player slot. The
        // unset e-mail goes out as the word null.
        const QString expected =
            "RTS|1700000000000|RTE|0|"
            "RC|C1;Hollow;C2;;C3;;CU;;C5;9;C6;m;"
            "CSMR;119;CSMB;131;CSWR;115;CRMW;70.1;CRWB;73.1;CRMY;71.2;CRMB;72.3;CRWR;73.4;"
            "CSMY;128;CSMW;125;CSWW;121;CSWY;124;CRWY;72.6;CSWB;127;CRMR;68.4;CRWW;72.1;"
            "C10;4;C11;7;C12;0;C13;0;C14;0;C15;0;"
            "C20;3;C21;17;C22;0;C23;0;C24;0;C25;0;"
            "C30;5;C31;1;C32;0;C33;0;C34;0;C35;0;"
            "C40;4;C41;11;C42;0;C43;0;C44;0;C45;0;"
            "C50;4;C51;3;C52;0;C53;0;C54;0;C55;0;"
            "C60;3;C61;15;C62;0;C63;0;C64;0;C65;0;"
            "C70;5;C71;5;C72;0;C73;0;C74;0;C75;0;"
            "C80;4;C81;13;C82;0;C83;0;C84;0;C85;0;"
            "C90;4;C91;9;C92;0;C93;0;C94;0;C95;0|"
            "RPN|1|"
            "RP0|PF;Ann;PL;Lee;PS;f;PH;188;PE;null;|RT0|0|RS0|20|"
            "RR00|0:5:2:0:|RR01|1:3:1:0:|RR02|2:0:0:0:|RR03|3:0:2:0:|RR04|4:0:0:0:|"
            "RR05|5:0:0:0:|RR06|6:0:0:0:|RR07|7:0:0:0:|RR08|8:0:0:0:|";
        QCOMPARE(LiveScore::package(nineHoleRound()), expected);
    }

    // Four players on 18 holes: every slot and hole is sent, the course keys reach C185.
    void fullRound() {
        // The last nine holes have no course data and three slots have no scores, so the counts
        // alone must make the package write them, with zeros.
        RoundData round = nineHoleRound();
        round.numberOfHoles = 18;
        round.numberOfPlayers = 4;
        const QStringList items = LiveScore::package(round).split('|');
        QCOMPARE(items.last(), ""); // the package ends with "|"
        // 8 fields come before the players: RTS, RTE, RC and RPN with their values. Each player
        // has 3 pairs, RP, RT and RS, and one pair for each hole. The split adds an empty item at
        // the end: 8 + 4 * 42 + 1 = 177.
        QCOMPARE(items.size(), 8 + 4 * (6 + 2 * 18) + 1);
        // Slot 3 and hole index 17, the last of both.
        QCOMPARE(items[items.size() - 3], "RR317");
        QCOMPARE(items[items.size() - 2], "17:0:0:0:");
        QVERIFY(items[5].endsWith(";C180;0;C181;0;C182;0;C183;0;C184;0;C185;0"));
        // Slot 1 was given a first name and nothing else: unset texts are sent as null and the
        // handicap as 0.
        QCOMPARE(items.indexOf("RP1") + 1, items.indexOf("PF;Stale;PL;null;PS;null;PH;0;PE;null;"));
    }

    // A damaged round sends within its four slots and 18 holes.
    void damagedCounts() {
        // A hole count that is no number is sent as 0, which leaves out both the course's hole
        // keys and the RR fields. A player count of 7 is cut to 4, so no slot past the array is
        // read.
        RoundData round = nineHoleRound();
        round.numberOfHoles = std::nan("");
        round.numberOfPlayers = 7;
        const QStringList items = LiveScore::package(round).split('|');
        QCOMPARE(items[items.indexOf("RPN") + 1], "4");
        QVERIFY(items[5].contains(";C5;0;C6;m;"));
        QVERIFY(!items[5].contains(";C10;"));
        QVERIFY(!items.contains("RR00"));
    }

    void handicapTenths_data() {
        QTest::addColumn<double>("handicap");
        QTest::addColumn<qlonglong>("tenths");
        QTest::newRow("18.8") << 18.8 << 188LL;
        // Ten times this value lies just under 186 and the fraction is dropped, so 185 is sent.
        // Rounding to the nearest would give 186.
        QTest::newRow("shown as 18.5") << 18.599999999999998 << 185LL;
        QTest::newRow("raised a step") << 18.8 + 0.1 << 189LL;
        // -12.5 is cut toward zero to -12; rounding down would give -13.
        QTest::newRow("plus handicap") << -1.25 << -12LL;
        QTest::newRow("no number") << std::nan("") << 0LL;
    }
    void handicapTenths() {
        QFETCH(double, handicap);
        // QTEST needs the exact type of the column, hence the cast.
        QTEST(static_cast<qlonglong>(LiveScore::handicapTenths(handicap)), "tenths");
    }

    void saveAndSend_data() {
        using C = ScoreEntry::Control;
        QTest::addColumn<C>("control");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("livescore");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("send");
        // Looked at just where a row both saves and sends; elsewhere the value is a filler.
        QTest::addColumn<bool>("sendFirst");
        QTest::addColumn<bool>("changesAfter");
        // A hole change saves and sends when there are changes, sending first, and leaves the flag
        // clear.
        QTest::newRow("hole, changed, publishing")
            << C::HoleButton << true << true << true << true << true << false;
        QTest::newRow("hole, changed, not publishing")
            << C::HoleButton << true << false << true << false << true << false;
        QTest::newRow("hole, unchanged")
            << C::HoleButton << false << true << false << false << true << false;
        // The menu bar saves first and then sends, the reverse of a hole change.
        QTest::newRow("menu bar, changed, publishing")
            << C::MenuBar << true << true << true << true << false << false;
        // The save takes place but nothing is sent, and the flag stays set. On a hole button the
        // same input clears it.
        QTest::newRow("menu bar, changed, not publishing")
            << C::MenuBar << true << false << true << false << false << true;
        // The menu bar saves even without changes, but unchanged scores are not sent.
        QTest::newRow("menu bar, unchanged")
            << C::MenuBar << false << true << true << false << false << false;
        // Neither saved nor sent, so the changes must stay marked for a later control.
        QTest::newRow("summary") << C::SummaryButton << true << true << false << false << false
                                 << true;
        QTest::newRow("player tab")
            << C::PlayerTab << false << true << false << false << false << false;
        // An entry is itself the change: it raises the flag and leaves saving to a later control.
        QTest::newRow("entry control")
            << C::EntryControl << false << true << false << false << false << true;
    }
    void saveAndSend() {
        QFETCH(ScoreEntry::Control, control);
        QFETCH(bool, changes);
        QFETCH(bool, livescore);
        const ScoreEntry::SaveAndSend steps = ScoreEntry::saveAndSend(control, changes, livescore);
        QTEST(steps.save, "save");
        QTEST(steps.send, "send");
        // Order has a meaning only when both steps run.
        if (steps.save && steps.send) QTEST(steps.sendBeforeSave, "sendFirst");
        QTEST(steps.changesAfter, "changesAfter");
        // Sending needs both publishing and a change. This holds for every row, whatever the
        // control.
        QCOMPARE(LiveScore::shouldSend(livescore, changes), livescore && changes);
    }

    // A failed save leaves the flag set so the next hole change saves again.
    void flagAfterSave() {
        // The first argument tells of an entry made during the save, the second whether the save
        // worked. The flag clears in one case: no new entry and a good save.
        QCOMPARE(ScoreEntry::changesAfterSave(false, false), true);
        QCOMPARE(ScoreEntry::changesAfterSave(true, false), true);
        QCOMPARE(ScoreEntry::changesAfterSave(false, true), false);
        QCOMPARE(ScoreEntry::changesAfterSave(true, true), true); // an entry made meanwhile
    }
};

QTEST_GUILESS_MAIN(LiveScoreTest)
#include "tst_live_score.moc"
