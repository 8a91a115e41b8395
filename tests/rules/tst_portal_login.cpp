// The portal login's rules: the number as sent, the one reply that lets the user in,
// and what the country code sets.
#include "rules/PortalLogin.h"

#include <QTest>

class PortalLoginTest : public QObject {
    Q_OBJECT
private slots:
    void normaliseNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // The leading 00 goes first, then the blanks and dashes anywhere in the rest.
        QTest::newRow("00, blanks and dashes") << "00 47-123 456-78"
                                               << "4712345678";
        QTest::newRow("leading plus") << "+47 12 34-56 78"
                                      << "4712345678";
        // The prefix is looked for in the text as typed, before the blanks are taken out. Here the
        // first character is a blank, so the plus is not a prefix and is sent.
        QTest::newRow("plus after a blank stays") << " +47 1234"
                                                  << "+471234";
        // At most one prefix is removed: after the plus the 00 stays, and in the next row the plus
        // stays after the 00.
        QTest::newRow("one prefix: plus, then zeros stay") << "+0047 99"
                                                           << "004799";
        QTest::newRow("one prefix: zeros, then plus stays") << "00+4799"
                                                            << "+4799";
        // Not a check of the number: letters and signs pass through.
        QTest::newRow("other characters unchanged") << "47a.b_1"
                                                    << "47a.b_1";
        QTest::newRow("dashes only") << "- -"
                                     << "";
        // "0 4" does not start with 00. Taking out blanks first would not change this row, but it
        // would for "0 047".
        QTest::newRow("single zero kept") << "0 47"
                                          << "047";
        // Nothing to send gives an empty text, not an error; "- -" ends up the same way.
        QTest::newRow("empty") << ""
                               << "";
    }
    void normaliseNumber() {
        QFETCH(QString, typed);
        QTEST(PortalLogin::normaliseNumber(typed), "sent");
    }

    void onlyOkLineFeedIsSuccess_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        // The whole reply must be these three bytes. Nothing is trimmed or changed in case first,
        // so the reply has to be passed in exactly as received.
        QTest::newRow("OK LF") << QByteArray("OK\n") << true;
        QTest::newRow("OK alone") << QByteArray("OK") << false;
        QTest::newRow("OK CR LF") << QByteArray("OK\r\n") << false;
        QTest::newRow("lower case") << QByteArray("ok\n") << false;
        QTest::newRow("two line feeds") << QByteArray("OK\n\n") << false;
        QTest::newRow("leading blank") << QByteArray(" OK\n") << false;
        // A reply that merely starts with the accepted one is refused.
        QTest::newRow("OK twice") << QByteArray("OK\nOK\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("refusal") << QByteArray("FAILED\n") << false;
    }
    void onlyOkLineFeedIsSuccess() {
        QFETCH(QByteArray, reply);
        QTEST(PortalLogin::isAccepted(reply), "accepted");
    }

    void countryCodeSetsUnitAndBlackout_data() {
        // The code is read from the first characters, so the number must have been through
        // normaliseNumber already.
        QTest::addColumn<QString>("number"); // as sent and stored
        QTest::addColumn<bool>("metres");
        QTest::addColumn<bool>("blackout");
        // A leading 1 decides by itself; the digits after it are not looked at.
        QTest::newRow("1: US") << "12025550143" << false << false;
        QTest::newRow("1 whatever follows") << "1447" << false << false;
        QTest::newRow("1 alone") << "1" << false << false;
        QTest::newRow("44: UK") << "447700900123" << false << false;
        // 4 needs a second 4 to turn metres off. One digit alone must not read past the end of the
        // text, as the next row shows.
        QTest::newRow("4 then not 4") << "4712345678" << true << false;
        QTest::newRow("4 alone") << "4" << true << false;
        // 27 is the one code here that sets blackout, and it keeps metres.
        QTest::newRow("27: South Africa") << "27821234567" << true << true;
        QTest::newRow("2 then not 7") << "2682" << true << false;
        // The code counts at the start and in this order; 7 and 2 the other way round set nothing.
        QTest::newRow("72") << "72" << true << false;
        // A plus that normaliseNumber left in place hides the 44, so the defaults apply: metres
        // on, blackout off. An empty number gets the same.
        QTest::newRow("plus kept: no prefix") << "+447700" << true << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void countryCodeSetsUnitAndBlackout() {
        QFETCH(QString, number);
        const PortalLogin::CountrySettings settings = PortalLogin::countrySettings(number);
        QTEST(settings.metres, "metres");
        QTEST(settings.blackout, "blackout");
    }
};

QTEST_GUILESS_MAIN(PortalLoginTest)
#include "tst_portal_login.moc"
