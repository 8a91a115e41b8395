// Inviting a friend to the app, driven as a user would: the players offered, the
// address field, and what the web API stand-in recorded of each invitation.
#include "Harness.h"

#include "PortalStandIn.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"

#include <QTest>

using namespace GameConstants;

// Lets a Fault travel in a QVariant, which addColumn and QFETCH need; the macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(PortalStandIn::Fault)

namespace {

const QString USER = QStringLiteral("4712345678");
const QString EMAIL_SENT = QStringLiteral("Email Sent");

// The stored name is first and last joined by one blank; row labels and the SQL in the "edit:" and
// "delete" steps find a player by exactly that text.
void storePlayer(Harness& h, const QString& first, const QString& last, const QString& email) {
    h.addPlayer({first + " " + last, first, last, "m", email, "", "10"});
}

// Tom's address has a plus sign, which a form body would turn into a blank if sent unencoded. The
// others cover an empty address, one of blanks only, and a name outside ASCII.
void storePlayers(Harness& h) {
    storePlayer(h, "Tom", "Adams", "tom+golf@example.org");
    storePlayer(h, "No", "Mail", "");
    storePlayer(h, "Blank", "Mail", "   ");
    storePlayer(h, "Zoë", "Young", "zoe@example.org");
}

// Info's share button: the picture without a label over the title bar's left end.
bool tapInfoShare(Harness& h) {
    // Taps the middle of the first match in scene coordinates. Without a match nothing is tapped
    // and false makes the caller's QVERIFY fail.
    for (Stage::Button* b : h.buttons()) {
        if (b->label().isEmpty() && b->scenePos() == QPointF(0, 0)) {
            h.tap(b->mapToScene(b->boundingRect().center()));
            return true;
        }
    }
    return false;
}

// The invite button: the picture without a label above the menu bar.
bool tapInvite(Harness& h) {
    // The height range keeps out other buttons without a label, such as one at the scene's top
    // left, which tapInfoShare looks for.
    for (Stage::Button* b : h.buttons()) {
        if (b->label().isEmpty() && b->scenePos().y() > 600 && b->scenePos().y() < 860) {
            h.tap(b->mapToScene(b->boundingRect().center()));
            return true;
        }
    }
    return false;
}

// QVERIFY and QCOMPARE return from this helper only: a failure marks the test failed, but the
// calling test runs on.
void openShare(Harness& h) {
    h.open(INFO_STATE);
    QVERIFY(tapInfoShare(h));
    QVERIFY(h.waitForList());
    QCOMPARE(h.screen(), SHARE_TARVIK_STATE);
}

// Gives the addresses in the order recorded. A record with another command or user becomes a
// "wrong request" text, so comparing the list with plain addresses checks all three parts and
// shows what was wrong.
QStringList invitationsSent(Harness& h) {
    QStringList emails;
    for (const PortalInvitation& sent : h.portal()->invitations()) {
        if (sent.command != "tarviksharewithfriends" || sent.username != USER)
            emails << "wrong request: " + sent.command + " " + sent.username;
        else
            emails << sent.email;
    }
    return emails;
}

} // namespace

// Each test builds its own Harness, so no players, faults or invitations carry over. A slot with a
// partner named _data runs once for each row of it, again with a new Harness.
class ShareTarvikTest : public QObject {
    Q_OBJECT
private slots:
    void noPlayerWithAnAddressStaysOnInfo() {
        Harness h;
        h.startLoggedIn(USER);
        storePlayer(h, "No", "Mail", "");
        h.open(INFO_STATE);
        // Info is the current screen before and after the tap, so comparing screens alone would
        // also pass if the tap did nothing. Waiting for two more built screens proves that
        // something happened in between.
        const int built = h.screensBuilt();
        QVERIFY(tapInfoShare(h));
        QVERIFY(h.waitFor([&] { return h.screensBuilt() == built + 2; }));
        QCOMPARE(h.screen(), INFO_STATE);
        QVERIFY(h.shows("Logged in as: " + USER));
    }

    void listsPlayersWithAnAddressZToA() {
        Harness h;
        h.startLoggedIn(USER);
        storePlayers(h);
        openShare(h);
        // An address of blanks is not the empty text: that player is offered too.
        QCOMPARE(h.rows(), (QStringList{"Zoë Young", "Blank Mail", "Tom Adams"}));
        QVERIFY(Harness::isBetweenTheBars(h.list()));
        QVERIFY(h.showsContaining("Share Tarvik with friends."));
        // The screen has a single input, which is why the tests below can take the first one as
        // the address field.
        QCOMPARE(h.inputs().size(), 1);
        QVERIFY(h.inputs().first()->text().isEmpty());
        h.snap("listed");
        QVERIFY(h.tapButton("Back"));
        QCOMPARE(h.screen(), INFO_STATE);
    }

    // Steps: "row:LABEL" chooses a row, "type:TEXT" types, "retype:TEXT" replaces the
    // field's text, "edit:ADDRESS" changes Tom Adams's stored address, "invite" taps the
    // invite button.
    void invitation_data() {
        // "sent" lists the expected addresses in order, and "field" is the text left in the input
        // after the last step.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("field");
        const QString tom = "tom+golf@example.org";
        QTest::newRow("a chosen player")
            << QStringList{"row:Tom Adams", "invite"} << QStringList{tom} << EMAIL_SENT;
        // With the field empty the invitation still goes to the chosen player, so the choice
        // outlives the text it put there.
        QTest::newRow("a chosen player, the field cleared")
            << QStringList{"row:Tom Adams", "retype:", "invite"} << QStringList{tom} << EMAIL_SENT;
        // The new address is expected, so it must be read from the table at the tap, not kept from
        // when the list was filled.
        QTest::newRow("the address changed since it was listed")
            << QStringList{"row:Tom Adams", "retype:", "edit:tom@adams.example", "invite"}
            << QStringList{"tom@adams.example"} << EMAIL_SENT;
        QTest::newRow("the address removed since it was listed")
            << QStringList{"row:Tom Adams", "retype:", "edit:", "invite"} << QStringList()
            << QString();
        QTest::newRow("the player deleted since it was listed")
            << QStringList{"row:Tom Adams", "retype:", "delete", "invite"} << QStringList()
            << QString();
        // Typed text wins over the choice. Its "&" would split the form body if it were sent
        // unencoded.
        QTest::newRow("typed over a chosen player")
            << QStringList{"row:Tom Adams", "retype:friend&co@example.org", "invite"}
            << QStringList{"friend&co@example.org"} << EMAIL_SENT;
        QTest::newRow("typed, nobody chosen") << QStringList{"type:Åse B+golf@example.no", "invite"}
                                              << QStringList{"Åse B+golf@example.no"} << EMAIL_SENT;
        // 36 letters plus "@exa" make 40 characters; the rest of the address is cut off.
        QTest::newRow("at most 40 characters")
            << QStringList{"type:" + QString(36, 'a') + "@example.org", "invite"}
            << QStringList{QString(36, 'a') + "@exa"} << EMAIL_SENT;
        QTest::newRow("nothing typed, nobody chosen")
            << QStringList{"invite"} << QStringList() << QString();
        QTest::newRow("choosing sends nothing")
            << QStringList{"row:Zoë Young", "row:Tom Adams"} << QStringList() << tom;
        // "Email Sent" stands in the address field, so a second tap must neither send that text as
        // an address nor repeat the invitation to Tom.
        QTest::newRow("another tap while it says sent")
            << QStringList{"row:Tom Adams", "invite", "invite"} << QStringList{tom} << EMAIL_SENT;
        QTest::newRow("two invitations one after the other")
            << QStringList{"row:Zoë Young", "invite", "row:Tom Adams", "invite"}
            << QStringList{"zoe@example.org", tom} << EMAIL_SENT;
    }
    void invitation() {
        QFETCH(QStringList, steps);
        Harness h;
        h.startLoggedIn(USER);
        storePlayers(h);
        openShare(h);
        Toolkit::TextInput* field = h.inputs().value(0);
        // value(0) gives null when there is no input. A failed openShare does not end this test,
        // so the pointer is checked before the steps use it.
        QVERIFY(field);
        for (const QString& step : steps) {
            // Takes everything after the first colon, further colons included; "retype:", "invite"
            // and "delete" give an empty text.
            const QString arg = step.section(':', 1);
            if (step.startsWith("row:")) {
                const QString before = field->text();
                QVERIFY(h.tapRowLabelled(arg));
                // Waits for the field to change, so a "row:" step must pick a player whose address
                // is not already shown, or it times out and fails.
                QVERIFY(h.waitFor([&] { return field->text() != before; }));
            } else if (step.startsWith("type:")) {
                h.type(field, arg);
            } else if (step.startsWith("retype:")) {
                h.retype(field, arg);
            } else if (step.startsWith("edit:")) {
                h.query("UPDATE playersTable SET email = ? WHERE name = 'Tom Adams'", {arg});
            } else if (step == "delete") {
                h.query("DELETE FROM playersTable WHERE name = 'Tom Adams'");
            } else if (step == "invite") {
                // Counted before the tap, so that the wait below sees only a new record.
                const int sent = static_cast<int>(h.portal()->invitations().size());
                QVERIFY(tapInvite(h));
                // Either the API records it and the field says so, or nothing goes.
                h.waitFor([&] { return h.portal()->invitations().size() > sent; }, 600);
                // The results of both waits are ignored on purpose: rows that expect nothing to be
                // sent let them run out, and the comparisons after the loop decide. This second
                // wait gives the app time to show the answer after the record is made.
                h.waitFor([&] { return field->text() == EMAIL_SENT; }, 300);
            }
        }
        QTEST(invitationsSent(h), "sent");
        QTEST(field->text(), "field");
    }

    // An invitation that does not get there says so, and the address stays for a retry.
    // A connection dropped before the answer is not sent again: one tap, one e-mail at most.
    void invitationWithoutAnAnswer_data() {
        QTest::addColumn<PortalStandIn::Fault>("fault");
        QTest::newRow("error status") << PortalStandIn::Fault::status(503);
        QTest::newRow("connection dropped") << PortalStandIn::Fault::closed();
    }
    void invitationWithoutAnAnswer() {
        QFETCH(PortalStandIn::Fault, fault);
        Harness h;
        h.startLoggedIn(USER);
        storePlayers(h);
        openShare(h);
        Toolkit::TextInput* field = h.inputs().value(0);
        // Queued before the tap so that it meets the first request. It is used up there, and the
        // second tap gets through.
        h.portal()->pushFault(fault);
        h.type(field, "ann@example.org");
        // Taken before the tap; read afterwards, it might already include the reply being waited
        // for.
        const int replies = h.repliesDone();
        QVERIFY(tapInvite(h));
        QVERIFY(h.waitForReplies(replies + 1));
        QVERIFY(h.shows(Chrome::NO_ANSWER_TEXT));
        QTest::qWait(200); // a request sent again would have come by now
        QCOMPARE(h.portal()->apiCalls().size(), 1);
        QCOMPARE(field->text(), QString("ann@example.org"));
        h.snap("no-answer");
        // Nothing is typed again, so this tap proves that the address kept in the field is the one
        // sent.
        QVERIFY(tapInvite(h));
        QVERIFY(h.waitFor([&] { return field->text() == EMAIL_SENT; }));
        QVERIFY(!h.shows(Chrome::NO_ANSWER_TEXT));
        QCOMPARE(invitationsSent(h), QStringList{"ann@example.org"});
        // Two calls but one invitation: the failed call counts as a call and leaves no record.
        QCOMPARE(h.portal()->apiCalls().size(), 2);
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(ShareTarvikTest)
#include "tst_share_tarvik.moc"
