// The audience invitation driven as a user would: the players with an address, a typed
// or a chosen player's address, the invitation request as the stand-in's web API
// recorded it, and "Email Sent".
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"

#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;
using Fault = PortalStandIn::Fault;

namespace {

const QString USER = QStringLiteral("4712345678");
const QString KEY = QStringLiteral("1720000000000");

using Fields = QList<QPair<QString, QString>>;

struct Audience {
    Harness h;

    // Players as name, first, last, e-mail (a null text: NULL in the table).
    explicit Audience(const QList<QStringList>& players) {
        h.startLoggedIn(USER);
        for (const QStringList& p : players)
            h.addPlayer({.name = p[0],
                         .firstName = p[1],
                         .lastName = p[2],
                         .email = p[3].isNull() ? QVariant() : QVariant(p[3])});
        h.root()->currentRound.roundkey = KEY;
        h.portal();
        h.open(INVITE_AUDIENCE_STATE);
    }

    Toolkit::TextInput* field() const { return h.inputs().value(0); }
    void share() {
        for (Stage::Button* b : h.buttons())
            if (b->label().isEmpty() && b->scale() == 1.5) {
                h.tap(b->sceneBoundingRect().center());
                return;
            }
        QFAIL("no share-score button");
    }
    QList<ApiCall> calls() { return h.portal()->apiCalls(); }
    bool waitForCalls(int n) {
        return h.waitFor([&] { return calls().size() >= n; });
    }
};

const QList<QStringList> PLAYERS = {{"Ann Lee", "Ann", "Lee", "ann@example.org"},
                                    {"Bo Berg", "Bo", "Berg", "bo+golf@example.org"},
                                    {"Cy Moss", "Cy", "Moss", ""},
                                    {"Di Kerr", "Di", "Kerr", QString()}};

} // namespace

class InviteAudienceTest : public QObject {
    Q_OBJECT
private slots:
    void listsPlayersWithAnAddress() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        // By last name from Z to A; an empty address is not listed, a missing one is.
        QCOMPARE(a.h.rows(), QStringList({"Ann Lee", "Di Kerr", "Bo Berg"}));
        QVERIFY(a.h.shows("Share Score"));
        QVERIFY(a.h.showsContaining("Invite friends to follow score live."));
        QCOMPARE(a.h.button("Statistics")->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        QVERIFY(a.h.button("Scorecard"));
        QVERIFY(a.field());
        QCOMPARE(a.field()->limit(), 40);
        a.h.snap("audience");

        QVERIFY(a.h.tapMenu("Statistics"));
        QVERIFY(a.h.waitForScreen(STATISTICS_STATE));

        Audience again(PLAYERS);
        QVERIFY(again.h.waitForList());
        QVERIFY(again.h.tapButton("Next"));
        QVERIFY(again.h.waitForScreen(SCORE_STATE));
        QCOMPARE(a.calls().size() + again.calls().size(), 0);
    }

    void withoutAddressesScoreEntryOpensAtOnce() {
        Audience a({PLAYERS[2]});
        QVERIFY(a.h.waitForScreen(SCORE_STATE));
        QCOMPARE(a.calls().size(), 0);
    }

    // A typed address goes as typed, fields in the order cmd, email, username, roundkey;
    // while the field shows "Email Sent" a tap sends nothing.
    void typedAddress() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        a.h.type(a.field(), "x+y&z@example.org ");
        a.share();
        QCOMPARE(a.field()->text(), QString("Email Sent"));
        a.h.snap("email-sent");
        QVERIFY(a.waitForCalls(1));
        QCOMPARE(a.calls().at(0).fields, Fields({{"cmd", "tarvikinviteaudience"},
                                                 {"email", "x+y&z@example.org "},
                                                 {"username", USER},
                                                 {"roundkey", KEY}}));
        a.share();
        a.h.settle(200);
        QCOMPARE(a.calls().size(), 1);

        // A chosen player's address replaces the field's text and goes as a typed one.
        QVERIFY(a.h.tapRowLabelled("Ann Lee"));
        QVERIFY(a.h.waitFor([&] { return a.field()->text() == "ann@example.org"; }));
        QCOMPARE(a.calls().size(), 1); // choosing sends nothing
        a.share();
        QVERIFY(a.waitForCalls(2));
        QCOMPARE(a.calls().at(1).fields.at(2), (QPair<QString, QString>("username", USER)));
        QCOMPARE(a.calls().at(1).value("email"), QString("ann@example.org"));
    }

    // With the field emptied by hand the chosen player's stored address goes, fields in
    // the order cmd, email, roundkey, username.
    void chosenPlayersStoredAddress() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        QVERIFY(a.h.tapRowLabelled("Bo Berg"));
        QVERIFY(a.h.waitFor([&] { return a.field()->text() == "bo+golf@example.org"; }));
        a.h.retype(a.field(), "");
        a.share();
        QCOMPARE(a.field()->text(), QString("Email Sent"));
        QVERIFY(a.waitForCalls(1));
        QCOMPARE(a.calls().at(0).fields, Fields({{"cmd", "tarvikinviteaudience"},
                                                 {"email", "bo+golf@example.org"},
                                                 {"roundkey", KEY},
                                                 {"username", USER}}));

        // A player listed without an address: nothing goes, and the field says nothing went.
        QVERIFY(a.h.tapRowLabelled("Di Kerr"));
        a.h.settle(50);
        a.h.retype(a.field(), "");
        a.share();
        a.h.settle(200);
        QCOMPARE(a.calls().size(), 1);
        QCOMPARE(a.field()->text(), QString());

        // Typing stops at 40 characters.
        a.h.type(a.field(), QString(45, 'a'));
        QCOMPARE(a.field()->text().size(), 40);
    }

    // A choice's look-up that comes back after the tap does not undo "Email Sent", so a
    // further tap sends no second invitation.
    void lateChoiceLookUpKeepsEmailSent() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        const int done = a.h.statementsDone();
        // Chosen and tapped at once: the choice's look-up has not come back yet.
        const int row = static_cast<int>(a.h.rows().indexOf("Bo Berg"));
        a.h.list()->item(row)->setSelected(true);
        a.share();
        QVERIFY(a.h.waitForStatements(done + 2));
        QVERIFY(a.waitForCalls(1));
        QCOMPARE(a.calls().at(0).value("email"), QString("bo+golf@example.org"));
        QCOMPARE(a.field()->text(), QString("Email Sent"));
        a.share();
        a.h.settle(200);
        QCOMPARE(a.calls().size(), 1);

        // A choice made after the tap fills the field again.
        QVERIFY(a.h.tapRowLabelled("Ann Lee"));
        QVERIFY(a.h.waitFor([&] { return a.field()->text() == "ann@example.org"; }));
    }

    // The address is only sent, form-encoded: the field takes every character typed.
    void fieldTakesTextAsTyped() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        const QString typed = QString::fromUtf8("a^b;c{d§e|f");
        a.h.type(a.field(), typed);
        QCOMPARE(a.field()->text(), typed);
        a.share();
        QVERIFY(a.waitForCalls(1));
        QCOMPARE(a.calls().at(0).value("email"), typed);
        a.h.retype(a.field(), "!_!");
        QCOMPARE(a.field()->text(), QString("!_!"));
    }

    // A connection dropped before the answer is not sent again: one tap reaches the API
    // once, and the field keeps saying "Email Sent" as for any invitation not answered.
    void droppedInvitationReachesTheApiOnce_data() {
        QTest::addColumn<QString>("typed"); // empty: the chosen player's stored address
        QTest::addColumn<QString>("email");
        QTest::newRow("typed") << "one@example.org"
                               << "one@example.org";
        QTest::newRow("chosen player") << ""
                                       << "bo+golf@example.org";
    }
    void droppedInvitationReachesTheApiOnce() {
        QFETCH(QString, typed);
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        a.h.portal()->pushFault(Fault::closed());
        if (typed.isEmpty()) {
            QVERIFY(a.h.tapRowLabelled("Bo Berg"));
            QVERIFY(a.h.waitFor([&] { return !a.field()->text().isEmpty(); }));
            a.h.retype(a.field(), "");
        } else {
            a.h.type(a.field(), typed);
        }
        const int replies = a.h.repliesDone();
        a.share();
        QVERIFY(a.h.waitForReplies(replies + 1));
        a.h.settle(300); // a request sent again would have come by now
        QCOMPARE(a.calls().size(), 1);
        QTEST(a.calls().at(0).value("email"), "email");
        QVERIFY(a.h.portal()->invitations().isEmpty());
        QCOMPARE(a.field()->text(), QString("Email Sent"));
    }

    // Two invitations in quick succession, then "Next": neither is dropped.
    void invitationsOutliveEachOtherAndTheScreen() {
        Audience a(PLAYERS);
        QVERIFY(a.h.waitForList());
        a.h.portal()->pushFault(Fault::delay(300));
        const int replies = a.h.repliesDone();
        a.h.type(a.field(), "one@example.org");
        a.share();
        QVERIFY(a.waitForCalls(1));
        a.h.retype(a.field(), "two@example.org");
        a.share();
        QVERIFY(a.h.tapButton("Next"));
        QVERIFY(a.h.waitForReplies(replies + 2));
        QCOMPARE(a.calls().size(), 2);
        QCOMPARE(a.calls().at(1).value("email"), QString("two@example.org"));
    }
};

QTEST_MAIN(InviteAudienceTest)
#include "tst_invite_audience.moc"
