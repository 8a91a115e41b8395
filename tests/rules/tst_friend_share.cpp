// Inviting a friend: which stored players are offered, where the address comes from and
// what the request carries.
#include "rules/FriendShare.h"

#include <QTest>

// Needed for the enum column of addressSource_data, whose values QTest keeps as QVariant.
Q_DECLARE_METATYPE(FriendShare::AddressSource)

namespace {
// The email is a QVariant and not a QString so that a row can carry a null value, as a database
// column may.
QVariantMap player(const QString& first, const QString& last, const QVariant& email) {
    return {
        {"name", first + " " + last}, {"firstName", first}, {"lastName", last}, {"email", email}};
}
} // namespace

class FriendShareTest : public QObject {
    Q_OBJECT
private slots:
    // Players whose email is empty or null are left out. The rest keep the order they came in,
    // here last names Young, Mail, Adams.
    void offeredPlayers() {
        const QList<QVariantMap> rows = {
            player("Zoë", "Young", "zoe@example.org"),
            player("No", "Mail", ""),
            player("Blank", "Mail", "   "),
            player("Null", "Mail", QVariant(QMetaType::fromType<QString>())),
            player("Tom", "Adams", "tom+golf@example.org"),
        };
        QStringList labels;
        for (const QVariantMap& row : FriendShare::offeredPlayers(rows))
            labels << FriendShare::rowLabel(row);
        // An address of blanks is no empty text: it is offered and goes as stored.
        QCOMPARE(labels, QStringList({"Zoë Young", "Blank Mail", "Tom Adams"}));
        // The descending order is the query's work, so its ending is checked here.
        QVERIFY(FriendShare::LIST_SQL.endsWith("ORDER BY lastName DESC"));
    }

    void request() {
        const ApiForm::Fields fields = FriendShare::fields("tom+golf@example.org", "4712345678");
        // The plus sign must be sent as %2B, because a bare + in form data is read as a blank and
        // would change the address.
        QCOMPARE(ApiForm::encode(fields),
                 QByteArray("cmd=tarviksharewithfriends&email=tom%2Bgolf%40example.org"
                            "&username=4712345678"));
    }

    void addressSource_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<FriendShare::AddressSource>("source");
        using S = FriendShare::AddressSource;
        QTest::newRow("typed, nobody chosen") << "a@x.io" << QString() << S::Field;
        // Typed text wins over the chosen player, who counts only when the field is empty.
        QTest::newRow("typed over a chosen player") << "b@x.io"
                                                    << "Tom Adams" << S::Field;
        QTest::newRow("cleared, player chosen") << ""
                                                << "Tom Adams" << S::ChosenPlayer;
        // Blanks are not trimmed, so a field of two blanks still counts as typed.
        QTest::newRow("blanks, player chosen") << "  "
                                               << "Tom Adams" << S::Field;
        QTest::newRow("empty, nobody chosen") << "" << QString() << S::Nothing;
        // The field still holds the notice of the last sending. It must not be taken for an
        // address, and the chosen player is not used in its place either.
        QTest::newRow("still shows the last sending")
            << FriendShare::EMAIL_SENT << "Tom Adams" << S::Nothing;
    }
    void addressSource() {
        QFETCH(QString, field);
        QFETCH(QString, selected);
        // The null QString in the "selected" column stands for nobody chosen.
        QTEST(FriendShare::addressSource(field, selected), "source");
    }
};

QTEST_GUILESS_MAIN(FriendShareTest)
#include "tst_friend_share.moc"
