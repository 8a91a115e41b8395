// A player row copied into a round's slot: which columns go where, and how the stored
// handicap text reads.
#include "objects/PlayerData.h"
#include "rules/PlayerChoice.h"

#include <QTest>
#include <cmath>

class PlayerChoiceTest : public QObject {
    Q_OBJECT
private slots:
    // The column may hold text, a number or nothing, and all of them go through one conversion to
    // double.
    void handicapFromRow_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("handicap"); // NaN: no number
        QTest::newRow("decimal") << QVariant("18.8") << 18.8;
        QTest::newRow("plus handicap") << QVariant("-2.4") << -2.4;
        QTest::newRow("blanks around") << QVariant(" 7 ") << 7.0;
        QTest::newRow("empty") << QVariant("") << 0.0;
        // A null column reads like an empty text, as 0 and not as NaN.
        QTest::newRow("null column") << QVariant() << 0.0;
        QTest::newRow("a number column") << QVariant(12.5) << 12.5;
        // A comma is not taken as a decimal point here, so "18,8" must have been turned into
        // "18.8" before it was stored.
        QTest::newRow("comma") << QVariant("18,8") << std::nan("");
        QTest::newRow("letters") << QVariant("scratch") << std::nan("");
    }
    void handicapFromRow() {
        QFETCH(QVariant, stored);
        QFETCH(double, handicap);
        // The NaN rows need their own check, as NaN equals nothing.
        const double read = PlayerChoice::handicapFromRow(stored);
        if (std::isnan(handicap))
            QVERIFY(std::isnan(read));
        else
            QCOMPARE(read, handicap);
    }

    // Names, gender and handicap come over; the slot's key, e-mail, tee and strokes stay.
    // A slot whose row is missing loses what the player before left in it.
    void copyAndClear() {
        // Each field starts with a value other than the row's, so a column copied by mistake
        // changes it and shows up below.
        PlayerData slot;
        slot.playerName = "Bo Ek";
        slot.playerFirstName = "Old";
        slot.playerEmail = "old@example.com";
        slot.playerTee = "Blue";
        slot.playerExtraStrokes = 7;
        // The row has more columns than are wanted. name, email and phone are there to prove that
        // they are left alone.
        PlayerChoice::copyPlayerRow(slot, {{"name", "Al Ny"},
                                           {"firstName", "Al"},
                                           {"lastName", "Ny"},
                                           {"gender", "f"},
                                           {"email", "al@example.com"},
                                           {"phone", "123"},
                                           {"hcp", "24.1"}});
        // playerName keeps "Bo Ek" although the row says "Al Ny": it is the slot's key and does
        // not follow the row.
        QCOMPARE(slot.playerName, QString("Bo Ek"));
        QCOMPARE(slot.playerFirstName, QString("Al"));
        QCOMPARE(slot.playerLastName, QString("Ny"));
        QCOMPARE(slot.playerGender, QString("f"));
        // The text "24.1" arrives as a number, the form the slot holds.
        QCOMPARE(slot.playerHcp, 24.1);
        QCOMPARE(slot.playerEmail, QString("old@example.com"));
        QCOMPARE(slot.playerTee, QString("Blue"));
        QCOMPARE(slot.playerExtraStrokes, 7);

        // Clears the same four fields that the copy fills and again keeps the key, so the slot
        // still says which player it was for.
        PlayerChoice::clearPlayerDetails(slot);
        QCOMPARE(slot.playerName, QString("Bo Ek"));
        QVERIFY(slot.playerFirstName.isEmpty());
        QVERIFY(slot.playerLastName.isEmpty());
        QVERIFY(slot.playerGender.isEmpty());
        // 0, not NaN, the same as for an empty stored handicap.
        QCOMPARE(slot.playerHcp, 0.0);
    }
};

QTEST_GUILESS_MAIN(PlayerChoiceTest)
#include "tst_player_choice.moc"
