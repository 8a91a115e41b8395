#include "Harness.h"
#include "PortalStandIn.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
const QString RECORD_KEY = QStringLiteral("Player");

// The app on a fresh storage, logged in as the given user, with every endpoint on the
// local portal stand-in.
struct App {
    Harness h;
    explicit App(const QString& user = USER) { h.startLoggedIn(user); }

    // Needs seven strings, read by index: name, first name, last name, gender, email, phone, hcp.
    // A shorter list breaks the index precondition. The name must be first and last name joined by
    // one space, as the editor and the download build it, or a later save lands in a second row.
    void addRow(const QStringList& v) { h.addPlayer({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}); }
    QVariantMap row(const QString& name) {
        // The name is bound, not pasted into the SQL, so a quote in it needs no escaping. Without
        // a match the caller gets an empty map whose values read as empty strings; a check against
        // "" alone would therefore also pass for a missing row, so compare some non-empty value
        // too.
        const QList<QVariantMap> rows =
            h.query(QStringLiteral("SELECT * FROM playersTable WHERE name = ?"), {name});
        return rows.isEmpty() ? QVariantMap() : rows.first();
    }
    // Counts what is stored, not what a list shows, so it can be asked on any screen, for instance
    // while a download finishes in the background.
    int rowCount() { return h.query(QStringLiteral("SELECT * FROM playersTable")).size(); }

    // Taps the row as a finger would, through the stage.
    void tapRow(int row) {
        // QVERIFY returns only from this helper. A failed tap marks the test as failed, but the
        // caller carries on with its next statement, so further failures after it may be mere
        // consequences.
        QVERIFY(h.tapRow(h.list(), row));
        h.settle();
    }
    void tapRowLabelled(const QString& label) {
        QVERIFY2(h.tapRowLabelled(label), qPrintable(label));
        h.settle();
    }

    // The texts come in form order: first name, last name, email, hcp, gender, phone. Waiting
    // lambdas read them with value(i), which gives an empty string for an index that does not
    // exist, so they can poll while the form is still being built.
    QStringList inputTexts() {
        QStringList texts;
        for (Toolkit::TextInput* input : h.inputs())
            texts << input->text();
        return texts;
    }

    // Topic messages of one request word that the stand-in received, oldest first.
    QList<PortalStandIn::Request> messages(const QString& word) {
        // The word has to equal one whole field between two ^ signs; part of a longer field does
        // not match. Each call returns a fresh copy, so a list taken earlier does not grow when
        // more requests arrive.
        QList<PortalStandIn::Request> found;
        for (const PortalStandIn::Request& r : h.portal()->requests())
            if (r.fields.contains(word)) found << r;
        return found;
    }
    // Counts from the start of the test, not from this call: after one save, waiting for the next
    // one needs a count of 2. More messages than asked for also satisfy it, so a test that cares
    // about the exact number compares size() afterwards.
    bool waitForMessages(const QString& word, int count) {
        return h.waitFor([&] { return messages(word).size() >= count; });
    }
};

using Fault = PortalStandIn::Fault;

// Covers the kinds that need no reply text; a caller that needs one sets body on the returned
// value before queueing it.
Fault fault(Fault::Kind kind, int delayMs = 0) {
    return {kind, delayMs, 500, {}};
}

// Text committed by the device's input method, as one string.
void commit(Toolkit::TextInput* input, const QString& text) {
    // The string arrives in a single event instead of key by key, so the input must accept or
    // refuse it as a unit. sendEvent delivers before it returns, and processEvents then runs
    // whatever the input posted in answer, so the caller can read text() at once.
    input->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(input, &event);
    QCoreApplication::processEvents();
}

Toolkit::ProgressBar* progressBar(Harness& h) {
    return h.progressBar();
}

// The white pixels of a title-bar button's label stay inside the button's pill (its
// 130 by 56 picture stands 5 points in from either side of the 140-point button).
bool labelInsidePill(const Harness& h, Stage::Button* button) {
    // Scene coordinates are used directly as pixel coordinates, which holds only while the grabbed
    // picture has one pixel per scene point.
    const QImage image = h.grab();
    const QRectF box = button->sceneBoundingRect();
    // Start values that the first white pixel replaces. If none is found, right stays -1 and the
    // function returns false, so a missing label does not pass as one that fits.
    int left = 10000, right = -1;
    for (int y = int(box.top()) + 30; y < int(box.top()) + 70; ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // The label must keep 6 points clear of the pill's edge on both sides. For a button from x 0
    // to 140 the pill spans 5 to 135, and white pixels may lie from 11 to 129.
    return right >= 0 && left >= box.left() + 5 + 6 && right <= box.right() - 5 - 6;
}

} // namespace

// Qt Test calls each private slot as a test of its own; a slot whose name ends in _data only fills
// the table for the test it is named after, which then runs once per row and reads the row with
// QFETCH. A column's name and type must match its QFETCH, or the test aborts.
class PlayersTest : public QObject {
    Q_OBJECT
private slots:
    // The editor's save: the row it writes and the player store it sends.
    void saveNewPlayer_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("hcp");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("storedHcp");
        QTest::addColumn<QString>("storedGender");
        QTest::addColumn<QString>("ph");
        // The table keeps hcp with a point and the record sends it in tenths: "12,5" is stored as
        // 12.5 and sent as 125. The capital F is stored in lower case.
        QTest::newRow("comma, gender kept") << "Fa"
                                            << "Ho"
                                            << "12,5"
                                            << "F"
                                            << "12.5"
                                            << "f"
                                            << "125";
        // Text that is no number is stored as typed, while the record carries the word NaN in its
        // place. The gender x is stored and sent as m.
        QTest::newRow("no number, gender cleaned") << "Ed"
                                                   << "Gu"
                                                   << "abc"
                                                   << "x"
                                                   << "abc"
                                                   << "m"
                                                   << "NaN";
    }
    void saveNewPlayer() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, hcp);
        QFETCH(QString, gender);
        QFETCH(QString, storedHcp);
        QFETCH(QString, storedGender);
        QFETCH(QString, ph);
        App app;
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.tapButton("New"));
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
        QVERIFY(app.h.tapButton("Enter New Player"));
        QCOMPARE(app.h.screen(), PLAYER_EDIT_STATE);

        // Taken only once the editor is up, since the inputs belong to the screen shown. The size
        // check guards the fixed indexes below: 0 first name, 1 last name, 2 email, 3 hcp, 4
        // gender, 5 phone.
        QList<Toolkit::TextInput*> in = app.h.inputs();
        QCOMPARE(in.size(), 6);
        app.h.retype(in[0], first);
        app.h.retype(in[1], last);
        app.h.retype(in[2], first.toLower() + "@example.com");
        app.h.retype(in[3], hcp);
        app.h.retype(in[4], gender);
        app.h.retype(in[5], "4790000001");
        QVERIFY(app.h.tapButton("Save"));
        QCOMPARE(app.h.screen(), PLAYERS_STATE);

        // The row's key, which is also its label in the list: "Fa" and "Ho" give "Fa Ho".
        const QString name = first + " " + last;
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), QStringList{name});
        const QVariantMap row = app.row(name);
        QCOMPARE(row.value("firstName").toString(), first);
        QCOMPARE(row.value("lastName").toString(), last);
        QCOMPARE(row.value("gender").toString(), storedGender);
        QCOMPARE(row.value("hcp").toString(), storedHcp);
        QCOMPARE(row.value("email").toString(), first.toLower() + "@example.com");
        QCOMPARE(row.value("phone").toString(), QString("4790000001"));

        QVERIFY(app.waitForMessages("TopicStoreReq", 1));
        const QString record =
            QString("PF;%1;PL;%2;PS;%3;PH;%4;PE;%5;PP;4790000001;")
                .arg(first, last, storedGender, ph, first.toLower() + "@example.com");
        QCOMPARE(app.messages("TopicStoreReq").first().message,
                 "Subscriber^" + USER + "^Player^" + record +
                     "^M2T^TopicStoreReq^Topic^Player^UserAgent^Android 3.1.11^");
        QCOMPARE(app.h.portal()->playerRecord(USER, name), record);
    }

    void untouchedFormSavesDefaults() {
        App app;
        app.h.open(PLAYERS_NEW_STATE);
        QVERIFY(app.h.tapButton("Enter New Player"));
        QCOMPARE(app.inputTexts(), (QStringList{"", "", "", "18.8", "m", ""}));
        app.h.snap("editor-new");
        QVERIFY(app.h.tapButton("Save"));
        QVERIFY(app.waitForMessages("TopicStoreReq", 1));
        // Two empty names joined by the space still make a key, so this player is stored under a
        // single blank.
        QCOMPARE(app.row(" ").value("hcp").toString(), QString("18.8"));
        QCOMPARE(app.row(" ").value("gender").toString(), QString("m"));
        // Split at ^, field 0 is Subscriber, 1 the user, 2 Player and 3 the record. Empty values
        // keep their place between two semicolons, and 18.8 goes out as 188.
        QCOMPARE(app.messages("TopicStoreReq").first().fields.value(3),
                 QString("PF;;PL;;PS;m;PH;188;PE;;PP;;"));
    }

    // Typed text cannot carry the characters that split messages and records.
    void inputsRefuseSeparators() {
        App app;
        app.h.open(PLAYER_EDIT_STATE);
        QList<Toolkit::TextInput*> in = app.h.inputs();
        QCOMPARE(in.size(), 6);
        // These four fields are long enough for the whole text, so a missing character can only
        // have been refused. The hcp field stops at 4 characters and gets a short text of its own
        // below; gender holds a single one and is left as it is.
        for (int i : {0, 1, 2, 5})
            app.h.retype(in[i], QString::fromUtf8("a^b;c{d§e|f"));
        app.h.retype(in[3], "1^;2");
        for (int i : {0, 1, 2, 5})
            QCOMPARE(in[i]->text(), QString("abcdef"));
        QCOMPARE(in[3]->text(), QString("12"));
        QVERIFY(app.h.tapButton("Save"));
        QVERIFY(app.waitForMessages("TopicStoreReq", 1));
        // The store message has ten fields, from Subscriber to the user agent's value, and an
        // empty eleventh after the closing ^. A ^ let through in any input would raise the count.
        QCOMPARE(app.messages("TopicStoreReq").first().fields.size(), 11);
        QCOMPARE(app.row("abcdef abcdef").value("email").toString(), QString("abcdef"));
    }

    // Typed text is stored as whole characters: an emoji that does not fit whole is not
    // typed (half of it would be no valid UTF-8 and change the player's key), and a
    // field cannot hold exactly the restore reply's frame "!_!".
    void typedTextStaysWholeAndUnframed() {
        App app;
        app.h.open(PLAYER_EDIT_STATE);
        QList<Toolkit::TextInput*> in = app.h.inputs();
        // One character on screen but two UTF-16 units, and lengths are counted in units. After 19
        // letters it would need 21 where the first name allows 20, so it is refused whole and the
        // letters stay.
        const QString emoji = QStringLiteral("\U0001F600");
        const QString nineteen = QString(19, QLatin1Char('a'));
        app.h.retype(in[0], nineteen);
        commit(in[0], emoji); // as an input method delivers it: one string
        QCOMPARE(in[0]->text(), nineteen);
        // Here the emoji just fits: 23 letters and 2 units make 25, the last name's limit.
        app.h.retype(in[1], QString(23, QLatin1Char('b')));
        commit(in[1], emoji);
        QCOMPARE(in[1]->text(), QString(23, QLatin1Char('b')) + emoji);
        // The third character would complete the frame as the field's entire content, so it is
        // refused and "!_" remains. In the phone field below, the same three characters follow a
        // 1; the content is then not exactly the frame and is accepted.
        app.h.retype(in[2], "!_!");
        QCOMPARE(in[2]->text(), QString("!_"));
        app.h.retype(in[5], "1!_!");
        QCOMPARE(in[5]->text(), QString("1!_!"));
        QVERIFY(app.h.tapButton("Save"));
        QVERIFY(app.waitForMessages("TopicStoreReq", 1));

        const QString key = nineteen + " " + QString(23, QLatin1Char('b')) + emoji;
        const QVariantMap row = app.row(key);
        QCOMPARE(row.value("firstName").toString(), nineteen);
        QCOMPARE(row.value("email").toString(), QString("!_"));
        // Compares the stored bytes themselves, since text read back through a decoder could hide
        // a broken sequence. The emoji must appear as F09F9880 at the end; toUpper matches the
        // capital digits that hex() returns.
        const QList<QVariantMap> bytes = app.h.query(
            QStringLiteral("SELECT hex(name) AS h FROM playersTable WHERE name = ?"), {key});
        QCOMPARE(bytes.value(0).value("h").toString(), QString(key.toUtf8().toHex().toUpper()));
    }

    // The form's maximum lengths stop typing.
    void inputsStopAtTheirLength() {
        App app;
        app.h.open(PLAYER_EDIT_STATE);
        QList<Toolkit::TextInput*> in = app.h.inputs();
        // In form order, as h.inputs() gives them. The digit 7 is accepted by all six fields, so
        // only the length can stop the 50 typed characters.
        const QList<int> limits = {20, 25, 40, 4, 1, 15};
        for (int i = 0; i < 6; ++i) {
            app.h.retype(in[i], QString(50, QLatin1Char('7')));
            QCOMPARE(in[i]->text().size(), limits[i]);
        }
    }

    void listOrderAndEdit() {
        App app;
        // Added out of order on purpose: the list has to sort by the whole name, which starts with
        // the first name, and not by the order of insertion.
        app.addRow({"Zed adams", "Zed", "adams", "m", "", "", "10"});
        app.addRow({"Ann Lee", "Ann", "Lee", "f", "ann@example.com", "4711", "18.8"});
        app.addRow({"Al Carr", "Al", "Carr", "m", "", "", "3"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), (QStringList{"Al Carr", "Ann Lee", "Zed adams"}));
        QVERIFY(Harness::isBetweenTheBars(app.h.list()));
        QVERIFY(!app.h.button("Back"));
        QVERIFY(!app.h.button("Edit"));
        app.h.snap("list");

        // Only one row can be chosen at a time: the second tap moves the choice, and
        // currentPlayerName follows it. That name is what "Edit" loads.
        app.tapRowLabelled("Al Carr");
        app.tapRowLabelled("Ann Lee");
        QVERIFY(app.h.button("Back"));
        QCOMPARE(app.h.root()->currentPlayerName, QString("Ann Lee"));
        app.h.snap("list-selected");
        QVERIFY(app.h.tapButton("Edit"));
        QCOMPARE(app.h.screen(), PLAYER_EDIT_STATE);
        // The editor opens first and is filled from the table afterwards, so the comparison has to
        // wait until the stored first name is there.
        QVERIFY(app.h.waitFor([&] { return app.inputTexts().value(0) == "Ann"; }));
        QCOMPARE(app.inputTexts(),
                 (QStringList{"Ann", "Lee", "ann@example.com", "18.8", "f", "4711"}));
        app.h.snap("editor-filled");

        // A new first name is a new key: the old row stays.
        app.h.retype(app.h.inputs()[0], "Anne");
        QVERIFY(app.h.tapButton("Save"));
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), (QStringList{"Al Carr", "Ann Lee", "Anne Lee", "Zed adams"}));
        QCOMPARE(app.row("Anne Lee").value("email").toString(), QString("ann@example.com"));
        // "Nobody chosen" is a null string, and saving returns to that state. With a name left
        // over, the editor would open filled with that player the next time.
        QVERIFY(app.h.root()->currentPlayerName.isNull());
    }

    // A stored value longer than the field allows is shown and saved whole.
    void editKeepsLongStoredValues() {
        App app;
        // The name has 31 characters against the field's 25. The limit applies to typing, not to
        // what the editor fills in; cutting the value would change the key on save and leave two
        // rows.
        const QString longLast = QString("Bråten-Lindqvist-Haugen-Eriksen");
        app.addRow({"Åsa " + longLast, "Åsa", longLast, "female", "", "", "7"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRow(0);
        QVERIFY(app.h.tapButton("Edit"));
        QVERIFY(app.h.waitFor([&] { return app.inputTexts().value(1) == longLast; }));
        QCOMPARE(app.inputTexts().value(4), QString("female"));
        QVERIFY(app.h.tapButton("Save"));
        app.h.settle(100);
        // An unchanged name is an unchanged key, so saving replaces the row instead of adding one.
        QCOMPARE(app.rowCount(), 1);
        QCOMPARE(app.row("Åsa " + longLast).value("gender").toString(), QString("m"));
    }

    void deletePlayers() {
        App app;
        // The apostrophe checks that a name reaches the delete as data; put into the SQL text
        // unescaped, it would end the string early.
        app.addRow({"Pat O'Brien", "Pat", "O'Brien", "m", "", "", "5"});
        app.addRow({"Kim Ek", "Kim", "Ek", "f", "", "", "9"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRowLabelled("Pat O'Brien");
        QVERIFY(app.h.tapButton("Delete"));
        QVERIFY(app.h.waitFor([&] { return app.h.rows() == QStringList{"Kim Ek"}; }));
        QCOMPARE(app.rowCount(), 1);
        QVERIFY(!app.h.button("Back"));

        app.tapRow(0);
        QVERIFY(app.h.tapButton("Delete"));
        QVERIFY(app.h.waitFor([&] { return app.rowCount() == 0; }));
        // A missing list cannot be waited for, because it may also be missing while the screen is
        // being rebuilt. The pause lets a rebuild finish before the check.
        app.h.settle(100);
        QCOMPARE(app.h.screen(), PLAYERS_STATE);
        // With no players there is no list object at all, rather than a list of no rows.
        QVERIFY(!app.h.list());
        // An empty list still offers "New".
        QVERIFY(app.h.tapButton("New"));
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
    }

    void backAndOwnSectionRebuildTheList() {
        App app;
        app.addRow({"Kim Ek", "Kim", "Ek", "f", "", "", "9"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRow(0);
        QVERIFY(app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), PLAYERS_STATE);
        QVERIFY(app.h.root()->currentPlayerName.isNull());
        QVERIFY(app.h.waitForList());
        // While a row is chosen the selection bar covers the menu bar: "Players" is out of
        // reach, and nothing is deleted by trying.
        app.tapRow(0);
        // The tap must report failure here. Were the menu reachable, the screen would be rebuilt
        // and the choice lost without "Back".
        QVERIFY(!app.h.tapMenu("Players"));
        QVERIFY(app.h.tapButton("Back"));
        QVERIFY(app.h.waitForList());
        // The own section's tap builds the list again, with nothing chosen.
        QVERIFY(app.h.tapMenu("Players"));
        QCOMPARE(app.h.screen(), PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.list()->count(), 1);
        QVERIFY(app.h.root()->currentPlayerName.isNull());
        QVERIFY(!app.h.button("Edit"));
        QCOMPARE(app.h.tableRows("playersTable").size(), 1);
    }

    // Where the chooser leads, and which player the editor then shows.
    void chooserPaths() {
        App app;
        app.addRow({"Kim Ek", "Kim", "Ek", "f", "kim@example.com", "", "9"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.tapButton("New"));
        app.h.snap("chooser");
        QVERIFY(app.h.shows("New Players"));
        QVERIFY(app.h.tapButton("Enter New Player"));
        // Leaves time for a late fill. If the defaults are still there afterwards, no stored
        // player was loaded, although one exists in the table.
        app.h.settle(100);
        QCOMPARE(app.inputTexts(), (QStringList{"", "", "", "18.8", "m", ""}));
        QVERIFY(app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
        QVERIFY(app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), PLAYERS_STATE);

        // A chosen player stays chosen through "New" and the editor's "Back".
        QVERIFY(app.h.waitForList());
        app.tapRow(0);
        QVERIFY(app.h.tapButton("New"));
        QCOMPARE(app.h.root()->currentPlayerName, QString("Kim Ek"));
        QVERIFY(app.h.tapButton("Enter New Player"));
        QVERIFY(app.h.waitFor([&] { return app.inputTexts().value(0) == "Kim"; }));
        QVERIFY(app.h.tapButton("Back"));
        // The second visit builds the form again and must load the chosen player again; the email
        // is checked this time, so more than the first name has to arrive.
        QVERIFY(app.h.tapButton("Enter New Player"));
        QVERIFY(app.h.waitFor([&] { return app.inputTexts().value(2) == "kim@example.com"; }));
        QVERIFY(app.h.tapButton("Back"));
        QVERIFY(app.h.tapButton("Download from Tarvik Web"));
        QCOMPARE(app.h.screen(), PLAYER_DOWNLOAD_STATE);
    }

    void downloadPlayers() {
        App app;
        // A stored player of the same name is replaced whole.
        app.addRow({"Magnus Eriksen", "Magnus", "Eriksen", "f", "old@example.com", "1", "30"});
        app.h.open(PLAYERS_NEW_STATE);
        QVERIFY(app.h.tapButton("Download from Tarvik Web"));
        QCOMPARE(app.h.screen(), PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), app.h.portal()->playerLabels(USER));
        QCOMPARE(app.h.rows().size(), 4);
        QVERIFY(Harness::isBetweenTheBars(app.h.list()));
        QVERIFY(!progressBar(app.h)->isSweeping());
        QCOMPARE(app.messages("DirectoryListReq").first().message,
                 "Subscriber^" + USER + "^M2T^DirectoryListReq^Topic^Player^");
        QVERIFY(!app.h.button("Download"));

        // Selecting and deselecting a row shows and hides "Download".
        app.tapRow(0);
        QVERIFY(app.h.button("Download"));
        app.tapRow(0);
        QVERIFY(!app.h.button("Download"));

        // Tapped out of order, so that the order of the requests can be told apart from the order
        // of the taps.
        for (int row : {3, 0, 1})
            app.tapRow(row);
        app.h.snap("download-selected");
        QVERIFY(labelInsidePill(app.h, app.h.button("Download")));
        QVERIFY(labelInsidePill(app.h, app.h.button("Back")));
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));

        const QList<PortalStandIn::Request> fetches = app.messages("TopicGetReq");
        QCOMPARE(fetches.size(), 3);
        const QStringList labels = app.h.portal()->playerLabels(USER);
        const QList<int> listOrder = {0, 1, 3}; // fetched in list order, not tap order
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fetches[i].message, "Subscriber^" + USER +
                                             "^M2T^TopicGetReq^Topic^Player^TopicId^" +
                                             labels[listOrder[i]] + "^");
        // One row was stored and three players were fetched, but Magnus Eriksen is in both sets,
        // so three rows remain.
        QCOMPARE(app.rowCount(), 3);
        struct Expected {
            const char *name, *gender, *email, *phone, *hcp;
        };
        for (const Expected& e :
             {Expected{"Åsa Lindqvist", "f", "asa.lindqvist@example.com", "4791234501", "12.4"},
              Expected{"Øystein Bråten", "m", "oystein.braten@example.net", "4791234502", "8.6"},
              Expected{"Magnus Eriksen", "m", "", "", "4"}}) {
            const QVariantMap row = app.row(QString::fromUtf8(e.name));
            QCOMPARE(row.value("gender").toString(), QString::fromUtf8(e.gender));
            QCOMPARE(row.value("email").toString(), QString::fromUtf8(e.email));
            QCOMPARE(row.value("phone").toString(), QString::fromUtf8(e.phone));
            QCOMPARE(row.value("hcp").toString(), QString::fromUtf8(e.hcp));
        }
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows().size(), 3);
    }

    // Values of a fetched record land in the row by position.
    void downloadStoresRecordAsSent_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("hcp");
        // A download keeps the gender as the portal sent it, here a capital F, where the editor's
        // save would lower it. An empty PH is stored as 0.
        QTest::newRow("gender as sent, empty PH") << "PF;Li;PL;Wu;PS;F;PH;;PE;;PP;;"
                                                  << "Li Wu"
                                                  << "F"
                                                  << "0";
    }
    void downloadStoresRecordAsSent() {
        QFETCH(QString, record);
        QFETCH(QString, name);
        QFETCH(QString, gender);
        QFETCH(QString, hcp);
        App app;
        // Queued replies are used up one per request, in order, so this one must be in place
        // before the screen opens and asks for the directory. Field 1 holds the count and then the
        // labels, each closed by §.
        app.h.portal()->pushFault(
            Fault::raw(QString("DirectoryListRes^1§%1§^").arg(name).toUtf8()));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), QStringList{name});
        // The record is field 5, counted from TopicGetRes as 0. The id x is not the label that was
        // asked for, and the player is stored all the same, under the names inside the record.
        app.h.portal()->pushFault(
            Fault::raw(("TopicGetRes^Topic^Player^TopicId^x^" + record + "^").toUtf8()));
        app.tapRow(0);
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), QStringList{name});
        QCOMPARE(app.row(name).value("gender").toString(), gender);
        QCOMPARE(app.row(name).value("hcp").toString(), hcp);
    }

    // What the directory reply says decides between a list and the editor.
    void directoryReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("listed");
        // A count of 0 leads to the editor, and no list is built.
        QTest::newRow("0") << QByteArray("DirectoryListRes^0^") << PLAYER_EDIT_STATE
                           << QStringList() << false;
        // The first word may be anything, here X; only field 1 decides.
        QTest::newRow("two") << QByteArray("X^2§A B§C D§^") << PLAYER_DOWNLOAD_STATE
                             << QStringList{"A B", "C D"} << true;
        // A count that is no number reads as no players but does not open the editor: an empty
        // list is shown.
        QTest::newRow("count no number")
            << QByteArray("X^x§") << PLAYER_DOWNLOAD_STATE << QStringList() << true;
        // Without a field 1 there is nothing to read: the screen stays and, unlike with an
        // unreadable count, no list is built.
        QTest::newRow("no field 1")
            << QByteArray("DirectoryListRes") << PLAYER_DOWNLOAD_STATE << QStringList() << false;
    }
    void directoryReplies() {
        QFETCH(QByteArray, reply);
        QFETCH(int, screen);
        QFETCH(QStringList, rows);
        QFETCH(bool, listed);
        App app;
        app.h.portal()->pushFault(Fault::raw(reply));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitFor([&] { return !app.messages("DirectoryListReq").isEmpty(); }));
        // The screen is tested first because the bar belongs to the download screen; once the
        // editor is up, the bar is not asked for any more.
        QVERIFY(app.h.waitFor([&] {
            return app.h.screen() != PLAYER_DOWNLOAD_STATE || !progressBar(app.h)->isSweeping();
        }));
        app.h.settle(100);
        QCOMPARE(app.h.screen(), screen);
        if (screen == PLAYER_EDIT_STATE) {
            QCOMPARE(app.inputTexts(), (QStringList{"", "", "", "18.8", "m", ""}));
            return;
        }
        // rows() is empty both for an empty list and for none, so the list object itself has to be
        // checked to tell the two apart.
        QCOMPARE(app.h.list() != nullptr, listed);
        QCOMPARE(app.h.rows(), rows);
        QVERIFY(!app.h.button("Download"));
    }

    // A directory that lists more players than a list can hold shows the first 2,000;
    // the log says how many were left out.
    void longDirectoryIsCapped() {
        App app;
        QStringList labels;
        // The labels run from P0 Q to P2002 Q. The list ends with P1999 Q, and the last three are
        // the ones the log counts.
        for (int i = 0; i < 2003; ++i)
            labels << QStringLiteral("P%1 Q").arg(i);
        app.h.portal()->pushFault(Fault::raw(PortalStandIn::directoryReply(labels)));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows().size(), 2000);
        QCOMPARE(app.h.rows().last(), QStringLiteral("P1999 Q"));
        QVERIFY(app.h.log().join('\n').contains("3 more players than can be shown"));
    }

    // The portal holds nobody for this user: the editor opens, with the chosen player.
    void emptyDirectoryOpensEditorWithChosenPlayer() {
        App app(QStringLiteral("4799999999"));
        app.addRow({"Kim Ek", "Kim", "Ek", "f", "", "", "9"});
        app.h.open(PLAYERS_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRow(0);
        QVERIFY(app.h.tapButton("New"));
        QVERIFY(app.h.tapButton("Download from Tarvik Web"));
        QVERIFY(app.h.waitForScreen(PLAYER_EDIT_STATE));
        QVERIFY(app.h.waitFor([&] { return app.inputTexts().value(0) == "Kim"; }));
    }

    // No reply: the bar sweeps on and the screen stays usable.
    void noDirectoryReply() {
        App app;
        // Holds for every request from here on, where pushFault serves a single one, so opening
        // the screen again further down gets no answer either.
        app.h.portal()->setDefaultFault(fault(Fault::NoReply));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitFor([&] { return !app.messages("DirectoryListReq").isEmpty(); }));
        Toolkit::ProgressBar* bar = progressBar(app.h);
        QVERIFY(bar);
        QVERIFY(bar->isSweeping());
        // A bar that claims to sweep but stands still would pass isSweeping(), so its value must
        // also have changed after the pause.
        const int before = bar->value();
        app.h.settle(600);
        QVERIFY(bar->isSweeping());
        QVERIFY(bar->value() != before);
        QCOMPARE(bar->graphicsProxyWidget()->pos(), QPointF(200, 450));
        app.h.snap("download-waiting");
        // The empty end of the track stands out from the dark picture around it.
        const QImage image = app.h.grab();
        // The bar starts at (200, 450). The point at y 430 lies 20 above it and gives the
        // background; the two below at the same x lie on the track and must differ from it by at
        // least 50 of 255 grey levels.
        const int around = qGray(image.pixel(430, 430));
        QVERIFY(std::abs(qGray(image.pixel(430, 456)) - around) >= 50);
        QVERIFY(std::abs(qGray(image.pixel(430, 450)) - around) >= 50);
        QVERIFY(!app.h.list());
        // The bar may be deleted with its screen. QPointer turns null in that case, where a plain
        // pointer would be left dangling.
        QPointer<Toolkit::ProgressBar> left = bar;
        QVERIFY(app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
        // The request of the screen left behind is aborted, and nothing of it sweeps on.
        QVERIFY(!left || !left->isSweeping());
        QVERIFY(app.h.waitFor([&] { return app.h.portal()->openConnections() == 0; }));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.tapMenu("Players"));
        QCOMPARE(app.h.screen(), PLAYERS_STATE);
    }

    // A fetch that fails stores nothing and stops; "Download" again goes on from there.
    void failedFetchStopsAndResumes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("body");
        // The fields are TopicGetRes, NotFound and an empty one, so field 5, where the record
        // belongs, does not exist.
        QTest::newRow("no field 5") << int(Fault::RawBody) << QByteArray("TopicGetRes^NotFound^");
        QTest::newRow("http error") << int(Fault::HttpError) << QByteArray();
        QTest::newRow("no reply") << int(Fault::NoReply) << QByteArray();
    }
    void failedFetchStopsAndResumes() {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        App app;
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRow(0);
        app.tapRow(1);
        // The first player comes; the second fails.
        app.h.portal()->pushFault(Fault());
        PortalStandIn::Fault broken = fault(Fault::Kind(kind));
        broken.body = body;
        app.h.portal()->pushFault(broken);
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.waitForMessages("TopicGetReq", 2));
        // Time in which a wrong third request or a change of screen would show.
        app.h.settle(300);
        QCOMPARE(app.h.screen(), PLAYER_DOWNLOAD_STATE);
        QCOMPARE(app.rowCount(), 1);
        QCOMPARE(app.h.list()->selectedRows(), (QList<int>{0, 1}));

        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));
        const QList<PortalStandIn::Request> fetches = app.messages("TopicGetReq");
        QCOMPARE(fetches.size(), 3);
        // Field 7 of a fetch is the label, after Subscriber, user, M2T, TopicGetReq, Topic, Player
        // and TopicId. The third request repeats the second's label: the player already stored is
        // not fetched again.
        QCOMPARE(fetches[2].fields.value(7), fetches[1].fields.value(7));
        QCOMPARE(app.rowCount(), 2);
    }

    // A short record is an ordinary player with empty values for what it lacks; one
    // without a name is skipped. Neither stops the players after it.
    void shortAndNamelessRecordsGoOn() {
        App app;
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        for (int row : {0, 1, 2})
            app.tapRow(row);
        // The replies go to the chosen rows in turn, whatever their labels are. This record stops
        // after PE, so the phone is stored empty.
        app.h.portal()->pushFault(Fault::raw(PortalStandIn::playerReply(
            "L", QStringLiteral("PF;Li;PL;Wu;PS;f;PH;188;PE;li@example.com"))));
        // A blank first name and an empty last name count as no name, although joined they would
        // make a non-empty key.
        app.h.portal()->pushFault(
            Fault::raw(PortalStandIn::playerReply("L", QStringLiteral("PF; ;PL;;PS;m;"))));
        app.h.portal()->pushFault(
            Fault::raw(PortalStandIn::playerReply("L", QStringLiteral("PF;Bo;PL;Ek"))));
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));
        // All three were asked for: the nameless one in the middle costs a row, not the rest of
        // the download.
        QCOMPARE(app.messages("TopicGetReq").size(), 3);
        QCOMPARE(app.rowCount(), 2);
        const QVariantMap li = app.row("Li Wu");
        QCOMPARE((QStringList{li.value("gender").toString(), li.value("hcp").toString(),
                              li.value("email").toString(), li.value("phone").toString()}),
                 (QStringList{"f", "18.8", "li@example.com", ""}));
        const QVariantMap bo = app.row("Bo Ek");
        QCOMPARE((QStringList{bo.value("gender").toString(), bo.value("hcp").toString()}),
                 (QStringList{"", "0"}));
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), (QStringList{"Bo Ek", "Li Wu"}));
    }

    // After a stop, a selection narrowed below the position reached still downloads:
    // the tap fetches the new selection from its first player.
    void narrowedSelectionStillFetches() {
        App app;
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        const QStringList labels = app.h.rows();
        app.tapRow(0);
        app.tapRow(1);
        app.h.portal()->pushFault(Fault());
        app.h.portal()->pushFault(Fault::raw(QByteArray("TopicGetRes^NotFound^")));
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.waitForMessages("TopicGetReq", 2));
        app.h.settle(300);
        QCOMPARE(app.rowCount(), 1);
        // Taps on 0 and 1 take them out and the tap on 2 puts it in. The download had stopped at
        // the second place of the selection, and the new selection has only one; going on from the
        // old place would find nothing to fetch.
        app.tapRow(0);
        app.tapRow(1);
        app.tapRow(2);
        QCOMPARE(app.h.list()->selectedRows(), QList<int>{2});
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));
        const QList<PortalStandIn::Request> fetches = app.messages("TopicGetReq");
        QCOMPARE(fetches.size(), 3);
        QCOMPARE(fetches[2].fields.value(7), labels[2]);
        QCOMPARE(app.rowCount(), 2);
    }

    // A download that ends after the user has left stores all the same. It changes no
    // screen; a player list shown by then is listed afresh.
    void lateDownloadEnd_data() {
        QTest::addColumn<int>("shownThen");
        QTest::newRow("moved on") << PLAYERS_NEW_STATE;
        QTest::newRow("on the player list") << PLAYERS_STATE;
    }
    void lateDownloadEnd() {
        QFETCH(int, shownThen);
        App app;
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRow(1);
        app.tapRow(2);
        // Set only after the directory has arrived, so that just the fetches are slow and the tap
        // on "Back" or "Players" comes while the first is under way.
        app.h.portal()->setDefaultFault(fault(Fault::Delay, 300));
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(shownThen == PLAYERS_STATE ? app.h.tapMenu("Players") : app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), shownThen);
        // Read after leaving, so that only screens built by the end of the download count.
        const int built = app.h.screensBuilt();
        QVERIFY(app.h.waitFor([&] { return app.rowCount() == 2; }));
        app.h.settle(200);
        QCOMPARE(app.h.screen(), shownThen);
        QCOMPARE(app.messages("TopicGetReq").size(), 2);
        // The player list is rebuilt once for the whole download, not once per player; any other
        // screen is left alone.
        QCOMPARE(app.h.screensBuilt(), shownThen == PLAYERS_STATE ? built + 1 : built);
        if (shownThen == PLAYERS_STATE)
            QVERIFY(app.h.waitFor([&] { return app.h.rows().size() == 2; }));
    }

    // A directory request without an answer stops the bar; the screen stays usable.
    void directoryWithoutAnAnswerStopsTheBar() {
        App app;
        // Must come before the screen opens, since opening it sends the request that is to time
        // out.
        app.h.setRequestTimeout(300);
        app.h.portal()->setDefaultFault(fault(Fault::NoReply));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(progressBar(app.h)->isSweeping());
        QVERIFY(app.h.waitFor([&] { return !progressBar(app.h)->isSweeping(); }));
        QCOMPARE(app.h.screen(), PLAYER_DOWNLOAD_STATE);
        QVERIFY(!app.h.list());
        QVERIFY(app.h.tapButton("Back"));
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
    }

    void lateEmptyDirectoryChangesNoScreen() {
        App app(QStringLiteral("4799999999"));
        app.h.portal()->setDefaultFault(fault(Fault::Delay, 300));
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.tapButton("Back"));
        // Longer than the 300 ms delay, so the reply has had time to come in. On the download
        // screen an empty directory would open the editor.
        app.h.settle(700);
        QCOMPARE(app.h.screen(), PLAYERS_NEW_STATE);
    }

    // Names the portal sends are plain text, on the download list and the player list.
    void receivedNamesArePlainText() {
        App app;
        app.h.open(PLAYER_EDIT_STATE);
        QList<Toolkit::TextInput*> in = app.h.inputs();
        app.h.retype(in[0], "<b>Bo</b>");
        app.h.retype(in[1], "<i>Ek");
        QVERIFY(app.h.tapButton("Save"));
        QVERIFY(app.waitForMessages("TopicStoreReq", 1));
        QVERIFY(app.h.waitFor(
            [&] { return app.h.portal()->playerLabels(USER).contains("<b>Bo</b> <i>Ek"); }));
        // Takes away the row that the save wrote, so the name in the player list can only come
        // from the portal.
        app.h.query("DELETE FROM playersTable");
        app.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(app.h.waitForList());
        app.tapRowLabelled("<b>Bo</b> <i>Ek");
        QVERIFY(app.h.tapButton("Download"));
        QVERIFY(app.h.waitForScreen(PLAYERS_STATE));
        QVERIFY(app.h.waitForList());
        QCOMPARE(app.h.rows(), QStringList{"<b>Bo</b> <i>Ek"});
        // Reads the item's own text as well, which must still carry the tags as characters.
        QCOMPARE(app.h.list()->item(0)->data(Qt::DisplayRole).toString(),
                 QString("<b>Bo</b> <i>Ek"));
    }
};

// Supplies main() with the application object that the widgets need. The moc file has to be
// included after the class, because a Q_OBJECT class defined in a .cpp file has no header from
// which its meta-object code would be built.
QTEST_MAIN(PlayersTest)
#include "tst_players.moc"
