// The audience invitation: the request's fields in their two orders and what a tap of
// the share-score button does.
#include "rules/AudienceInvitation.h"

#include <QTest>

using AudienceInvitation::ShareAction;
// Lets the enum travel through the test's data columns, which hold their values as variants.
Q_DECLARE_METATYPE(ShareAction)

class AudienceInvitationTest : public QObject {
    Q_OBJECT
private slots:
    // The lists are compared in order, so swapping two fields fails the test. The address is
    // expected raw, blank and ampersand included: encoding is not part of composing the fields.
    void fieldOrders() {
        using Fields = AudienceInvitation::Fields;
        QCOMPARE(AudienceInvitation::typedAddressFields("a b&c@x.org", "4712345678", "17"),
                 Fields({{"cmd", "tarvikinviteaudience"},
                         {"email", "a b&c@x.org"},
                         {"username", "4712345678"},
                         {"roundkey", "17"}}));
        // Here the round key comes before the user name, in the arguments as well as in the
        // result.
        QCOMPARE(AudienceInvitation::storedAddressFields("ann@x.org", "17", "4712345678"),
                 Fields({{"cmd", "tarvikinviteaudience"},
                         {"email", "ann@x.org"},
                         {"roundkey", "17"},
                         {"username", "4712345678"}}));
    }

    void shareTap_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<ShareAction>("action");
        QTest::addColumn<QString>("fieldAfter");
        QTest::newRow("typed address")
            << "ann@x.org" << false << ShareAction::SendTyped << "Email Sent";
        QTest::newRow("typed wins over the chosen player")
            << "bob@x.org" << true << ShareAction::SendTyped << "Email Sent";
        // Only an empty field counts as nothing typed; a single blank is sent as an address.
        QTest::newRow("sent as typed, untrimmed")
            << " " << false << ShareAction::SendTyped << "Email Sent";
        QTest::newRow("empty field, chosen player")
            << "" << true << ShareAction::LookUpChosen << "Email Sent";
        QTest::newRow("empty field, nobody chosen") << "" << false << ShareAction::Nothing << "";
        // The text left by the first tap doubles as the mark that the invitation went out, so it
        // is not taken for an address and the chosen player is not looked up again.
        QTest::newRow("tap again after sending")
            << "Email Sent" << true << ShareAction::Nothing << "Email Sent";
        QTest::newRow("tap again, nobody chosen")
            << "Email Sent" << false << ShareAction::Nothing << "Email Sent";
    }
    void shareTap() {
        QFETCH(QString, field);
        QFETCH(bool, chosen);
        // The action is worked out from the text before the tap, and the new text then follows
        // from that action; Nothing leaves the field as it was.
        const ShareAction action = AudienceInvitation::onShareTap(field, chosen);
        QTEST(action, "action");
        QTEST(AudienceInvitation::fieldTextAfterTap(action, field), "fieldAfter");
    }
};

QTEST_GUILESS_MAIN(AudienceInvitationTest)
#include "tst_audience_invitation.moc"
