// The web API's form request: `cmd` first, every name and value percent-encoded, and
// database values written as the API expects them.
#include "rules/ApiForm.h"

#include <QTest>

namespace {
// A variant that knows its type but holds no value, as opposed to one holding an empty text.
QVariant nullText() {
    return QVariant(QMetaType::fromType<QString>());
}
} // namespace

class ApiFormTest : public QObject {
    Q_OBJECT
private slots:
    // Every name and value survives a standard form decoder, which reads "+" as a blank.
    void formEncoding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ampersand") << "Tom & Jerry" << QByteArray("Tom%20%26%20Jerry");
        QTest::newRow("plus") << "a+b@example.org" << QByteArray("a%2Bb%40example.org");
        QTest::newRow("equals") << "x=1" << QByteArray("x%3D1");
        QTest::newRow("caret") << "1^18^^" << QByteArray("1%5E18%5E%5E");
        QTest::newRow("percent") << "100%" << QByteArray("100%25");
        // Percent-encoding works on the UTF-8 bytes, so one letter can give two codes: "Ø" becomes
        // %C3%98.
        QTest::newRow("non-ASCII") << "Øystein Bråten" << QByteArray("%C3%98ystein%20Br%C3%A5ten");
        QTest::newRow("unreserved kept") << "a-z_0.9~" << QByteArray("a-z_0.9~");
        QTest::newRow("line break") << "a\r\nb" << QByteArray("a%0D%0Ab");
        QTest::newRow("empty") << "" << QByteArray("");
        // The null has become the plain word "null" before encoding, while the empty text above
        // stays empty.
        QTest::newRow("null column") << ApiForm::valueText(nullText()) << QByteArray("null");
    }
    void formEncoding() {
        QFETCH(QString, value);
        QFETCH(QByteArray, encoded);
        // The second name holds a letter beyond ASCII and an ampersand, so names are put to the
        // same test as values.
        const ApiForm::Fields fields =
            ApiForm::compose("backupplayers", {{"username", "4712345678"}, {"näme&", value}});
        const QByteArray body = ApiForm::encode(fields);
        QCOMPARE(body, "cmd=backupplayers&username=4712345678&n%C3%A4me%26=" + encoded);
        // Fields are compared as a whole after decoding, so a lost, reordered or altered pair
        // fails here even if the body looked right.
        QCOMPARE(ApiForm::decode(body), fields);
    }

    void valueTexts_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // A typed null of either kind and a variant without a type all give the same word.
        QTest::newRow("SQL null text") << nullText() << "null";
        QTest::newRow("SQL null integer") << QVariant(QMetaType::fromType<qlonglong>()) << "null";
        QTest::newRow("absent column") << QVariant() << "null";
        QTest::newRow("whole number") << QVariant(231LL) << "231";
        QTest::newRow("negative id") << QVariant(-3LL) << "-3";
        // A real without a fraction is written without a decimal point, like the integer it
        // equals.
        QTest::newRow("real, whole") << QVariant(150.0) << "150";
        QTest::newRow("real") << QVariant(59.125) << "59.125";
        QTest::newRow("large real") << QVariant(100000.0) << "100000";
        QTest::newRow("empty text") << QVariant(QString("")) << "";
        // A text passes through unchanged; read as a number, "018" would lose its leading zero.
        QTest::newRow("number text") << QVariant(QString("018")) << "018";
    }
    void valueTexts() {
        QFETCH(QVariant, value);
        QTEST(ApiForm::valueText(value), "text");
    }
};

QTEST_GUILESS_MAIN(ApiFormTest)
#include "tst_api_form.moc"
