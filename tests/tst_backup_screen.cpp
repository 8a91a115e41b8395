// The backup screen, driven as a user would against the portal stand-in: the upload of
// the four tables, its mark and date, and the four restores with theirs.
#include "Harness.h"

#include "PortalStandIn.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/HttpRequest.h"
#include "platform/SettingsStore.h"
#include "rules/BackupTally.h"
#include "rules/RoundText.h"

#include <QDate>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace GameConstants;
using Fault = PortalStandIn::Fault;

// Makes the fault a type QVariant can hold, which lets restoreOutcome_data use it as a table
// column and QFETCH read it back.
Q_DECLARE_METATYPE(PortalStandIn::Fault)

namespace {

// The tests log in as this user, and the portal files the uploaded rows under the same name, so it
// is also the key for reading them back.
const QString USER = QStringLiteral("4712345678");

// A null of text type, which is stored as SQL NULL. It has to stay apart from an empty text,
// because contents() shows the two differently.
QVariant none() {
    return QVariant(QMetaType::fromType<QString>());
}

// The key of each table the backup carries, to compare rows whatever their order.
const QList<QPair<QString, QString>> TABLES = {{"playersTable", "name"},
                                               {"clubsTable", "club"},
                                               {"shotTrackingTable", "id"},
                                               {"rounds", "roundkey"}};

// A whole round as score entry saves it: its text holds thousands of "^".
QString savedRoundText() {
    // The values are all fixed, because the tests compare a stored text with the result of a
    // second call.
    RoundData round;
    round.roundkey = "1743670000000";
    round.date = "9:00  3/4/2026";
    round.courseName = "Lindmora Golfklubb";
    round.numberOfHoles = 18;
    round.numberOfPlayers = 2;
    round.course.numberOfHoles = 18;
    for (int h = 0; h < 18; ++h) {
        // Pars run 3, 4, 5 and start again: h = 4 gives 3 + 4 % 3 = 4. The stroke index is the
        // hole's own number, 1 to 18.
        round.course.par.append(HoleValue(QString::number(3 + h % 3)));
        round.course.index.append(HoleValue(QString::number(h + 1)));
    }
    for (int p = 0; p < 2; ++p) {
        round.player[p].resetHoles();
        // The names bring letters beyond ASCII, an apostrophe and "&" into the round text as well,
        // so they travel inside the data field and not just in the player rows.
        round.player[p].playerName = p == 0 ? "Åsa Lindqvist" : "Tom O'Hara & Co";
        round.player[p].playerScore[0] = HoleValue(4 + p);
    }
    return RoundText::CreateDataString(round);
}

// Rows of every kind of text the tables hold: blanks, "&", "+", "=", apostrophes,
// semicolons, letters beyond ASCII, values the app never writes (null).
void storeFixture(Harness& h) {
    const auto put = [&](const QString& sql, const QVariantList& values) { h.query(sql, values); };
    // Three players, two clubs, two strokes and two rounds make nine rows. The tests expect nine
    // upload requests, so a row added here changes those counts too.
    h.addPlayer(
        {"Åsa Lindqvist", "Åsa", "Lindqvist", "f", "asa+golf@example.org", "+46 70 123", "18.8"});
    h.addPlayer({"Tom O'Hara & Co", "Tom", "O'Hara & Co", "m", "", "", "-1.2"});
    h.addPlayer({"Zoë Young", "Zoë", "Young", "f", "zoe@example.org", "555; 'x'", "36"});
    h.addClub("Driver", "G400 = 10.5°", "Ping", "230");
    h.addClub("7 Iron", "", "Mizuno; \"JPX\"", "150");
    const QString shot =
        "INSERT INTO shotTrackingTable VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)";
    // Fairway and comment are null in this stroke. The upload test looks for id 7 to see that both
    // are sent as the word "null".
    put(shot, {7, "9:05  3/4/2026", "1743670000000", "Heron's Bluff Links", 12, "Driver", "G400",
               "Ping", "59.1", "-15.2", "59.2", "-15.3", 231, none(), "y", none()});
    // This one has an empty model and a distance of 0, values that must come back as they are and
    // not turn into null.
    put(shot, {8, "9:12  3/4/2026", "1743670000000", "Heron's Bluff Links", 13, "7 Iron", "",
               "Mizuno", "59.3", "-15.4", "59.31", "-15.41", 0, "left", "y", "into the wind"});
    const QString round = "INSERT INTO rounds VALUES (?, ?, ?, ?, ?)";
    // The players column is null here and filled in the next round, so both forms go through
    // upload and restore.
    put(round, {"1743670000000", "9:00  3/4/2026", "Lindmora Golfklubb", none(), savedRoundText()});
    put(round, {"1743680000000", "12:30  3/4/2026", "Karoo Ridge", "Åsa;Tom",
                "roundkey^1743680000000^18^^{§|}&=+%"});
    // The courses table is not in TABLES: its row causes no upload request, and it must still be
    // there after the other tables were emptied and restored.
    put("INSERT INTO courses VALUES (?, ?)", {"Lindmora Golfklubb", "1;Lindmora;18"});
}

// Every row of the four tables by key, columns with their values and null-ness.
QMap<QString, QString> contents(Harness& h) {
    // Rows are filed under table and key, such as "clubsTable/Driver", with columns as
    // "distance=230". A QVariantMap runs in key order, so neither the order of rows nor that of
    // columns can make two equal stores look different.
    QMap<QString, QString> out;
    for (const auto& [table, key] : TABLES) {
        for (const QVariantMap& row : h.tableRows(table)) {
            QStringList values;
            for (auto it = row.begin(); it != row.end(); ++it)
                values << it.key() + "=" + (it.value().isNull() ? "<null>" : it.value().toString());
            // The key column is the primary key of its table, so no row can overwrite another in
            // the map.
            out.insert(table + "/" + row.value(key).toString(), values.join('|'));
        }
    }
    return out;
}

// Leaves the courses alone, since the backup does not carry them.
void emptyTheFourTables(Harness& h) {
    for (const auto& table : TABLES)
        h.query("DELETE FROM " + table.first);
}

// The result marks shown in the row of a button, bottom first.
QStringList marks(const Harness& h, const QString& label) {
    // Looks in a 40 by 40 square at x 30, starting 10 below the button's top. A later result is
    // laid over the earlier one, so two entries mean that a second run has ended. An unknown label
    // gives a text instead of an empty list, which then shows up in the failed comparison.
    const Stage::Button* button = h.button(label);
    if (!button) return {"no such button"};
    return h.pictures(QRectF(30, button->scenePos().y() + 10, 40, 40));
}

void openBackup(Harness& h) {
    h.open(SETTINGS_STATE);
    QVERIFY(h.tapButton("Backup/Recover User Data"));
    QVERIFY(h.waitForScreen(BACKUP_STATE));
}

// The order is the one on the screen from top to bottom; columnStandsAboveTheMenuBar measures the
// gaps in this order.
const QStringList RECOVER_BUTTONS = {"Recover Golfbag", "Recover Strokes", "Recover Rounds",
                                     "Recover Players"};

// Taps all four buttons before waiting, so the restores overlap. It needs a screen without earlier
// marks, because it waits for exactly one "ok" beside each button.
void restoreAll(Harness& h) {
    for (const QString& label : RECOVER_BUTTONS)
        QVERIFY(h.tapButton(label));
    // When a mark fails to come, the message shows the marks found and the log lines with "estor",
    // which matches "Restoring" as well as "restored".
    for (const QString& label : RECOVER_BUTTONS)
        QVERIFY2(h.waitFor([&] { return marks(h, label) == QStringList{"ok"}; }, 20000),
                 qPrintable(label + ": " + marks(h, label).join(',') +
                            h.log().filter("estor").join("\n")));
}

// Counts the recorded calls whose command starts with the prefix, so "backup" takes in the uploads
// of all four tables.
int apiCalls(Harness& h, const QString& prefix) {
    int count = 0;
    for (const ApiCall& call : h.portal()->apiCalls())
        count += call.cmd().startsWith(prefix);
    return count;
}

// Uses the same function for the text as the rules do, so the tests compare the day without
// repeating the date format.
QString today() {
    return BackupTally::lastBackupText(QDate::currentDate());
}

} // namespace

// Each test makes its own Harness and so begins with its own storage and portal. A slot ending in
// _data supplies the table rows for the slot of the same name.
class BackupScreenTest : public QObject {
    Q_OBJECT
private slots:
    void backupThenRestoreGivesEveryRowBack();
    void freshStorageRestoresFromTheStandIn();
    void uploadOutcome_data();
    void uploadOutcome();
    void uploadGoesOnAfterLeaving();
    void restoreOutcome_data();
    void restoreOutcome();
    void secondTapDuringAnUploadSendsNothingTwice();
    void largeRestoreArrivingSlowlyIsWrittenWhole();
    void outOfStepPlayersWriteNothing();
    void helpAndBack();
    void columnStandsAboveTheMenuBar();
};

void BackupScreenTest::secondTapDuringAnUploadSendsNothingTwice() {
    Harness h;
    h.startLoggedIn(USER);
    storeFixture(h);
    // Every answer is held back for a while, so the first upload is still under way when the
    // second tap comes.
    h.portal()->setDefaultFault(Fault::delay(150));
    openBackup(h);
    QVERIFY(h.tapButton("Backup all data to server"));
    QVERIFY(h.waitFor([&] { return apiCalls(h, "backup") > 0; }));
    QVERIFY(h.tapButton("Backup all data to server"));
    QVERIFY(h.waitFor([&] { return !marks(h, "Backup all data to server").isEmpty(); }, 20000));
    // Leaves time for a second upload to show itself. Without the pause the count could be taken
    // before its first request arrived.
    h.settle(400);
    QCOMPARE(marks(h, "Backup all data to server"), QStringList{"ok"});
    // Nine is one request per row of the fixture; a second run would bring the count above that.
    QCOMPARE(apiCalls(h, "backup"), 9);
}

// Sixty saved rounds of a whole text each, some 6 MB: more than any small answer may hold,
// taken as it comes over a link that keeps moving past the shortened time-out.
void BackupScreenTest::largeRestoreArrivingSlowlyIsWrittenWhole() {
    Harness h;
    // The time-out is far shorter than the whole transfer. The restore can succeed only if
    // arriving data keeps the request alive.
    h.setRequestTimeout(300);
    h.startLoggedIn(USER);
    const QString text = savedRoundText();
    QList<QStringList> records;
    for (int i = 0; i < 60; ++i) {
        // Keys run from 1743670000000 to 1743670000059, and the last is looked up at the end. The
        // LL suffix is there because the number does not fit an int.
        const QString key = QString::number(1743670000000LL + i);
        QString data = text;
        // The key inside the text must agree with the row's key. Both have 13 digits, so the text
        // keeps its length, and the final size check can use the unchanged text.
        data.replace("roundkey^1743670000000^", "roundkey^" + key + "^");
        records.append({key, "9:00  3/4/2026", "Lindmora Golfklubb", "null", data});
    }
    QString reply;
    // A record closes with a separator of its own before the line end. The long separator is
    // needed because the round text is itself full of single "^".
    for (const QStringList& record : records)
        reply += record.join("^!_!^") + "^!_!^\r\n";
    const QByteArray body = reply.toUtf8();
    // Makes sure the fixture still does its job: if the limit were raised above this size, the
    // test would pass without showing anything.
    QVERIFY(body.size() > HttpRequest::MAX_REPLY_BYTES);
    // The body goes out in about 200 pieces with 5 ms between them, so roughly a second in all
    // against the time-out of 300 ms.
    h.portal()->pushFault(Fault::slow(5, int(body.size() / 200), body));
    openBackup(h);
    QVERIFY(h.tapButton("Recover Rounds"));
    QVERIFY(h.waitFor([&] { return !marks(h, "Recover Rounds").isEmpty(); }, 20000));
    QCOMPARE(marks(h, "Recover Rounds"), QStringList{"ok"});
    QCOMPARE(h.tableRows("rounds").size(), 60);
    const QList<QVariantMap> last =
        h.query("SELECT data FROM rounds WHERE roundkey = ?", {"1743670000059"});
    // The last record is the one that a reply cut short would lose first. If the row is missing,
    // value(0) is an empty map and the sizes differ.
    QCOMPARE(last.value(0).value("data").toString().size(), text.size());
}

// One record short of a field and a stray field later: the count comes out whole, but
// nothing is stored shifted, and the local row stays as it was.
void BackupScreenTest::outOfStepPlayersWriteNothing() {
    Harness h;
    h.startLoggedIn(USER);
    h.addPlayer({"Bo Adams", "Bo", "Adams", "m", "bo@x.org", "", "9"});
    // A player has seven fields. The first record has six, without the gender, and the second has
    // eight with the stray one: 6 + 8 = 14 = 2 x 7. A check of the total alone would accept this
    // and store an email as the gender.
    h.portal()->pushFault(Fault::raw(
        QByteArray("Ann Lee^!_!^Ann^!_!^Lee^!_!^ann@x.org^!_!^555^!_!^5.4^!_!^\r\n"
                   "Bo Adams^!_!^Bo^!_!^Adams^!_!^m^!_!^b@x.io^!_!^2^!_!^12^!_!^stray^!_!^\r\n")));
    openBackup(h);
    QVERIFY(h.tapButton("Recover Players"));
    QVERIFY(h.waitFor([&] { return !marks(h, "Recover Players").isEmpty(); }, 10000));
    QCOMPARE(marks(h, "Recover Players"), QStringList{"notok"});
    const QList<QVariantMap> rows = h.tableRows("playersTable");
    QCOMPARE(rows.size(), 1);
    // Bo was in the reply with 12, so a 9 shows that the local row was not replaced.
    QCOMPARE(rows.value(0).value("hcp").toString(), QString("9"));
}

// Follows the rows the whole way: stored, uploaded, deleted, restored beside newer local rows,
// then restored once more. The snapshot taken before the upload is what every later state is
// measured against.
void BackupScreenTest::backupThenRestoreGivesEveryRowBack() {
    Harness h;
    h.startLoggedIn(USER);
    storeFixture(h);
    const QMap<QString, QString> original = contents(h);
    // Guards the fixture: two rows sharing a key, or one that failed to store, would make the map
    // smaller.
    QCOMPARE(original.size(), 9);
    openBackup(h);
    QCOMPARE(h.root()->currentPlayerName, QString());
    QVERIFY(marks(h, "Backup all data to server").isEmpty());

    QVERIFY(h.tapButton("Backup all data to server"));
    QVERIFY(h.waitFor([&] { return !marks(h, "Backup all data to server").isEmpty(); }, 20000));
    QCOMPARE(marks(h, "Backup all data to server"), QStringList{"ok"});
    QCOMPARE(UserSettings::lastBackup.get(), today());
    // One request per row, each for this user; what the app never wrote goes as "null".
    QCOMPARE(apiCalls(h, "backup"), 9);
    for (const ApiCall& call : h.portal()->apiCalls()) {
        // The command has to be the first field of the request, ahead of the user name and the
        // row's values.
        QCOMPARE(call.fields.at(0).first, QString("cmd"));
        QCOMPARE(call.value("username"), USER);
        if (call.cmd() == "backupstrokes" && call.value("id") == "7") {
            QCOMPARE(call.value("fairway"), QString("null"));
            QCOMPARE(call.value("comment"), QString("null"));
        }
    }
    // A saved round goes whole, as one field.
    const QList<QStringList> rounds = h.portal()->backupRecords(USER, "rounds");
    QCOMPARE(rounds.size(), 2);
    // Looked up by key, so the test does not depend on the order in which the portal keeps the
    // rounds.
    const auto saved = std::find_if(rounds.begin(), rounds.end(), [](const QStringList& r) {
        return r.value(0) == "1743670000000";
    });
    QVERIFY(saved != rounds.end());
    // Field 4 is the data column, after roundkey, date, course and players. It would be shorter if
    // the "^" in the text had been taken for separators.
    QCOMPARE(saved->value(4), savedRoundText());
    h.snap("backed-up");

    // Restored into an emptied database; a player stored since stays, and one of the
    // same name is replaced by the backed-up one.
    emptyTheFourTables(h);
    h.addPlayer({"Nils Local", "Nils", "Local", "m", "", "", "5"});
    // Zoë is in the backup with handicap 36, so the 1 and the changed address must be gone after
    // the restore.
    h.addPlayer({"Zoë Young", "Zoë", "Young", "f", "changed@example.org", "", "1"});
    restoreAll(h);
    QMap<QString, QString> expected = original;
    const QMap<QString, QString> restored = contents(h);
    // Nils was not in the backup, so his row is added to what is expected as it was found. The
    // next check proves he was really found, because value() gives an empty text for a missing
    // key.
    expected.insert("playersTable/Nils Local", restored.value("playersTable/Nils Local"));
    QVERIFY(restored.value("playersTable/Nils Local").contains("firstName=Nils"));
    QCOMPARE(restored, expected);
    QCOMPARE(h.tableRows("courses").size(), 1);
    h.snap("restored");

    // Restoring again writes the same rows again, no more.
    QVERIFY(h.tapButton("Recover Rounds"));
    // The first "ok" is still shown, so the wait is for a second mark on top of it.
    QVERIFY(h.waitFor([&] { return marks(h, "Recover Rounds").size() == 2; }, 20000));
    QCOMPARE(contents(h), expected);
}

// Moves the data to another device: the first app uploads and is stopped, and a second one with
// empty storage restores from the first one's portal. The first Harness must outlive the second
// app, since it owns that portal.
void BackupScreenTest::freshStorageRestoresFromTheStandIn() {
    Harness device;
    device.startLoggedIn(USER);
    storeFixture(device);
    const QMap<QString, QString> original = contents(device);
    openBackup(device);
    QVERIFY(device.tapButton("Backup all data to server"));
    QVERIFY(device.waitFor(
        [&] { return marks(device, "Backup all data to server") == QStringList{"ok"}; }, 20000));
    device.stop();

    Harness replacement; // a new storage folder: no tables, no settings
    replacement.startLoggedIn(USER);
    // The endpoints are one shared instance. They are pointed at the first portal, because the
    // replacement's own portal has no records.
    Endpoints::instance().setAll(device.portal()->baseUrl());
    QVERIFY(replacement.tableRows("rounds").isEmpty());
    openBackup(replacement);
    restoreAll(replacement);
    // Equal maps mean that rows, values and nulls all came back, with nothing added.
    QCOMPARE(contents(replacement), original);
    // The restored rounds are there to open.
    QVERIFY(replacement.tapMenu("Rounds"));
    QVERIFY(replacement.waitForList());
    QVERIFY(replacement.rows().contains("9:00  3/4/2026 - Lindmora Golfklubb"));
}

// The first column names the trouble that uploadOutcome sets up, the second the mark it must lead
// to.
void BackupScreenTest::uploadOutcome_data() {
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("mark");
    // With no rows there is nothing to fail, so the upload ends in "ok" without sending a request.
    QTest::newRow("nothing stored") << "empty"
                                    << "ok";
    QTest::newRow("a request refused") << "status"
                                       << "notok";
    QTest::newRow("a request never answered") << "no answer"
                                              << "notok";
    QTest::newRow("the connection closed") << "closed"
                                           << "notok";
    QTest::newRow("one connection dropped, not sent again") << "dropped once"
                                                            << "notok";
    QTest::newRow("a table that cannot be read") << "no table"
                                                 << "notok";
}

// "ok" and the date only when every row went and every request was answered with
// success; otherwise "notok", the earlier date stays, and the upload stops sending.
void BackupScreenTest::uploadOutcome() {
    QFETCH(QString, trouble);
    QFETCH(QString, mark);
    Harness h;
    // A request that gets no answer then fails after 400 ms, well inside the ten seconds allowed
    // for the mark.
    h.setRequestTimeout(400);
    h.startLoggedIn(USER);
    // An old date that the upload cannot produce itself, so it shows whether the setting was
    // written.
    UserSettings::lastBackup.set("1/1/2020");
    if (trouble != "empty") storeFixture(h);
    if (trouble == "status") {
        h.portal()->setDefaultFault(Fault::status(500));
    } else if (trouble == "no answer") {
        h.portal()->pushFault(Fault::noReply());
    } else if (trouble == "closed") {
        h.portal()->setDefaultFault(Fault::closed());
    } else if (trouble == "dropped once") {
        // A pushed fault is used up by one request, while a default fault stays for the following
        // ones. Here only the first connection drops and the rest would be answered.
        h.portal()->pushFault(Fault::closed());
    } else if (trouble == "no table") {
        h.query("DROP TABLE playersTable");
    }
    openBackup(h);
    QVERIFY(h.tapButton("Backup all data to server"));
    QVERIFY(h.waitFor([&] { return !marks(h, "Backup all data to server").isEmpty(); }, 10000));
    QCOMPARE(marks(h, "Backup all data to server"), QStringList{mark});
    if (mark == "ok") {
        QCOMPARE(UserSettings::lastBackup.get(), today());
        // Only the row with empty storage expects "ok", hence no requests. It has no failed upload
        // to repeat, so the test ends here.
        QCOMPARE(apiCalls(h, "backup"), 0);
        return;
    }
    QCOMPARE(UserSettings::lastBackup.get(), QString("1/1/2020"));
    // Refused requests stop the upload: the rows left are not sent to be refused too.
    if (trouble == "status")
        QVERIFY2(apiCalls(h, "backup") < 9, qPrintable(QString::number(apiCalls(h, "backup"))));
    // No row reaches the API twice, not even the one whose connection dropped.
    QSet<QByteArray> bodies;
    // The rows all differ, so their request bodies do too, and a body seen twice means a row was
    // sent again.
    for (const PortalStandIn::Request& r : h.portal()->requests())
        if (r.path.endsWith("api.php")) {
            QVERIFY2(!bodies.contains(r.body), r.body.constData());
            bodies << r.body;
        }
    if (trouble == "no table") {
        // The other tables could still be read, but the unreadable one keeps the whole upload from
        // sending.
        QCOMPARE(apiCalls(h, "backup"), 0);
        QVERIFY(h.log().contains("Error loading players from database"));
        return;
    }
    // Once the trouble is gone, a new tap sends every row and the new mark lies on top.
    h.portal()->setDefaultFault(Fault());
    // A request left unanswered may still be open. Waiting for it to close keeps the first upload
    // out of the count below.
    QVERIFY(h.waitFor([&] { return h.portal()->openConnections() == 0; }));
    h.settle(100);
    h.portal()->clearRequests();
    QVERIFY(h.tapButton("Backup all data to server"));
    QVERIFY(h.waitFor([&] { return marks(h, "Backup all data to server").size() == 2; }, 10000));
    // Marks are read bottom first, so the old "notok" lies under the new "ok".
    QCOMPARE(marks(h, "Backup all data to server"), (QStringList{"notok", "ok"}));
    QCOMPARE(apiCalls(h, "backup"), 9);
    QCOMPARE(UserSettings::lastBackup.get(), today());
}

void BackupScreenTest::uploadGoesOnAfterLeaving() {
    Harness h;
    h.startLoggedIn(USER);
    storeFixture(h);
    openBackup(h);
    // Replies already received at login are counted first, so the wait below is for nine more and
    // not nine in all.
    const int replies = h.repliesDone();
    QVERIFY(h.tapButton("Backup all data to server"));
    // Leaves while the replies are still to come, so the upload has to finish without its screen.
    QVERIFY(h.tapButton("Back"));
    QCOMPARE(h.screen(), SETTINGS_STATE);
    QVERIFY(h.waitForReplies(replies + 9, 20000));
    QCOMPARE(apiCalls(h, "backup"), 9);
    // Settings is opened afresh after the last reply, to show the date stored in the meantime.
    QVERIFY(h.tapMenu("Settings"));
    QVERIFY(h.shows("Last Backup this device:  " + today()));
}

// A row gives the button to tap, the portal's answer, whether the table refuses "Wood 3", and then
// the marks and stored rows expected. Stored rows are written as key=distance.
void BackupScreenTest::restoreOutcome_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Fault>("answer");
    QTest::addColumn<bool>("refuseWood");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("rows");
    const QStringList before = {"Driver=200", "Putter=0"};
    // Golf bag and stroke records part their fields with a single "^", unlike the longer separator
    // used for players and rounds.
    const QByteArray clubs = "Driver^G400^Ping^230^\r\nWood 3^F9^Callaway^210^\r\n"
                             "Putter^Toulon^Odyssey^5^\r\n";
    // An empty answer is neither success nor failure, so no mark appears and the clubs stay.
    QTest::newRow("nothing backed up")
        << "Recover Golfbag" << Fault::raw(QByteArray()) << false << QStringList() << before;
    QTest::newRow("one club, a final separator")
        << "Recover Golfbag" << Fault::raw(QByteArray("Wood 3^F9^Callaway^210^")) << false
        << QStringList{"ok"} << QStringList{"Driver=200", "Putter=0", "Wood 3=210"};
    // Clubs already stored take the values of the reply: Driver goes from 200 to 230 and Putter
    // from 0 to 5, while Wood 3 is added.
    QTest::newRow("three clubs, two of them stored")
        << "Recover Golfbag" << Fault::raw(clubs) << false << QStringList{"ok"}
        << QStringList{"Driver=230", "Putter=5", "Wood 3=210"};
    QTest::newRow("no answer") << "Recover Golfbag" << Fault::noReply() << false
                               << QStringList{"notok"} << before;
    QTest::newRow("answer broken off half-way")
        << "Recover Golfbag" << Fault::brokenOff(clubs) << false << QStringList{"notok"} << before;
    // The reply has 74 bytes, so the first 37 end in "Wood 3^F9^Call". The Driver record before it
    // is complete, but it is not stored either.
    QTest::newRow("reply ends inside a record")
        << "Recover Golfbag" << Fault::raw(clubs.left(clubs.size() / 2)) << false
        << QStringList{"notok"} << before;
    // Driver comes before Wood 3 in the reply, and yet it must still read 200 afterwards: one
    // refused record undoes the whole restore.
    QTest::newRow("the table refuses a record half-way")
        << "Recover Golfbag" << Fault::raw(clubs) << true << QStringList{"notok"} << before;
    QStringList shots;
    // The first and last ids are good numbers, so the empty result shows that one bad id rejects
    // its neighbours too.
    for (const char* id : {"1", "x1", "3"})
        shots << QString(id) + "^9:05  3/4/2026^1743670000000^Lindmora^3^7 Iron^T100^Mizuno^59.1^"
                               "15.5^59.2^15.6^152^null^m^null^";
    // Out of step: nothing of the reply is written.
    QTest::newRow("a stroke whose id is no number")
        << "Recover Strokes" << Fault::raw(shots.join("\n")) << false << QStringList{"notok"}
        << QStringList();
}

void BackupScreenTest::restoreOutcome() {
    QFETCH(QString, button);
    QFETCH(Fault, answer);
    QFETCH(bool, refuseWood);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, rows);
    Harness h;
    h.setRequestTimeout(400);
    h.startLoggedIn(USER);
    h.addClub("Putter", "Toulon", "Odyssey", "0");
    h.addClub("Driver", "Old", "Ping", "200");
    // The trigger lets SQLite itself reject the one club, which fails the write after the reply
    // has been read and accepted.
    if (refuseWood)
        h.query("CREATE TRIGGER refuse BEFORE INSERT ON clubsTable WHEN NEW.club = 'Wood 3' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    h.portal()->pushFault(answer);
    openBackup(h);
    const int replies = h.repliesDone();
    QVERIFY(h.tapButton(button));
    // Waits for the reply and not for a mark, because an empty answer shows none. The pause after
    // it leaves time for the rows to be written.
    QVERIFY(h.waitForReplies(replies + 1));
    h.settle(100);
    // The fetched column hides the function of the same name inside this test, hence the leading
    // "::".
    QCOMPARE(::marks(h, button), marks);
    const QString table = button == "Recover Golfbag" ? "clubsTable" : "shotTrackingTable";
    const QString key = table == "clubsTable" ? "club" : "id";
    // Sorted by key in the query, so the expected lists are in order of club name whatever the
    // order of insertion.
    QStringList stored;
    for (const QVariantMap& row : h.query("SELECT * FROM " + table + " ORDER BY " + key))
        stored << row.value(key).toString() + "=" + row.value("distance").toString();
    QCOMPARE(stored, rows);
    // The other rows show nothing.
    for (const QString& other : RECOVER_BUTTONS)
        if (other != button) QVERIFY(::marks(h, other).isEmpty());
}

void BackupScreenTest::helpAndBack() {
    Harness h;
    h.startLoggedIn(USER);
    openBackup(h);
    QVERIFY(h.shows("We strongly recommend that you ONLY use the backup and recover feature when "
                    "connected to a WiFi, or other stable and fast network"));
    // The help button has no label, so it is found as the unlabelled one in the top 200 of the
    // stage.
    Stage::Button* help = nullptr;
    for (Stage::Button* b : h.buttons())
        if (b->label().isEmpty() && b->scenePos().y() < 200) help = b;
    QVERIFY(help);
    // The centre is mapped to the stage first, because boundingRect() is in the button's own
    // coordinates.
    h.tap(help->mapToScene(help->boundingRect().center()));
    QCOMPARE(h.screen(), HELP_STATE);
    QVERIFY(h.tapButton("Back"));
    QCOMPARE(h.screen(), BACKUP_STATE);
    // The menu bar must still work on a backup screen reached through Back.
    QVERIFY(h.tapMenu("Info"));
    QCOMPARE(h.screen(), INFO_STATE);
}

// The upload at y 330, the first recover button 150 lower, each further one 10 under the
// one above, all clear of the menu bar; the 590-wide note clear of the help button.
void BackupScreenTest::columnStandsAboveTheMenuBar() {
    Harness h;
    h.startLoggedIn(USER);
    openBackup(h);
    QList<QRectF> column;
    // Upload first, then the recover buttons from top to bottom; the checks below use this order
    // as their index.
    for (const QString& label : QStringList{"Backup all data to server"} + RECOVER_BUTTONS) {
        const Stage::Button* button = h.button(label);
        QVERIFY2(button, qPrintable(label));
        column.append(button->sceneBoundingRect());
    }
    QCOMPARE(column[0].top(), 330.0);
    QCOMPARE(column[1].top(), 480.0);
    for (int i = 2; i < column.size(); ++i)
        QCOMPARE(column[i].top(), column[i - 1].bottom() + 10);
    // "Settings" is a button of the menu bar, so its top edge stands for that of the bar.
    const qreal menuTop = h.button("Settings")->sceneBoundingRect().top();
    QVERIFY2(column.last().bottom() <= menuTop,
             qPrintable(QStringLiteral("the column ends at %1, the menu bar starts at %2")
                            .arg(column.last().bottom())
                            .arg(menuTop)));

    const Stage::TextField* note = nullptr;
    for (const Stage::TextField* field : h.textFields())
        if (field->text().startsWith("We strongly recommend")) note = field;
    QVERIFY(note);
    const QRectF box = note->sceneBoundingRect();
    // A width of 590 centred on 320, the middle of the 640-wide stage, puts the note from x 25 to
    // x 615.
    QCOMPARE(box.width(), 590.0);
    QCOMPARE(box.center().x(), 320.0);
    QVERIFY(box.top() >= 100 && box.bottom() <= column[0].top());
    for (const Stage::Button* b : h.buttons())
        if (b->label().isEmpty() && b->scenePos().y() < 200)
            QVERIFY(!box.intersects(b->sceneBoundingRect()));
    h.snap("backup-column");
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(BackupScreenTest)
#include "tst_backup_screen.moc"
