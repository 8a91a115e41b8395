// Number texts and the round model's start values: the conversions that every stored
// record and every portal reply go through.
#include "objects/RoundData.h"
#include "rules/NumberText.h"

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <limits>

// Lets a HoleValue travel as a test data column in wholeNumberConversion_data.
Q_DECLARE_METATYPE(HoleValue)

class ModelTest : public QObject {
    Q_OBJECT
private slots:
    // A HoleValue may be unset, a number, a text or a flag. Each row gives its whole number and
    // its text, which need not agree: 4.7 counts as 4 but is written "4.7".
    void wholeNumberConversion_data() {
        QTest::addColumn<HoleValue>("value");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QString>("text");
        // Reading an unset hole as 0 is allowed, but its text stays apart from that of a real 0. A
        // plain literal is stored as a QString, so it fits the text column.
        QTest::newRow("unset") << HoleValue() << 0 << "undefined";
        QTest::newRow("4") << HoleValue(4) << 4 << "4";
        QTest::newRow("4.7") << HoleValue(4.7) << 4 << "4.7";
        // The fraction is cut toward zero; rounding down would give -2.
        QTest::newRow("-1.5") << HoleValue(-1.5) << -1 << "-1.5";
        // The sign of a negative zero must not get into the text.
        QTest::newRow("-0") << HoleValue(-0.0) << 0 << "0";
        QTest::newRow("text 4") << HoleValue("4") << 4 << "4";
        QTest::newRow("text 0") << HoleValue("0") << 0 << "0";
        QTest::newRow("text 4.9") << HoleValue("4.9") << 4 << "4.9";
        QTest::newRow("text -3.2") << HoleValue("-3.2") << -3 << "-3.2";
        // The blanks are skipped for the number but kept in the text, so a held text comes back
        // unchanged.
        QTest::newRow("text blanks") << HoleValue(" 5 ") << 5 << " 5 ";
        QTest::newRow("text empty") << HoleValue("") << 0 << "";
        QTest::newRow("text abc") << HoleValue("abc") << 0 << "abc";
        // Words that are no number count as 0, even those that toText() itself writes for an unset
        // value.
        QTest::newRow("text undefined") << HoleValue("undefined") << 0 << "undefined";
        QTest::newRow("text NaN") << HoleValue("NaN") << 0 << "NaN";
        // The exponent is applied before the cut to a whole number; stopping at the first letter
        // would give 1.
        QTest::newRow("text 1e2") << HoleValue("1e2") << 100 << "1e2";
        QTest::newRow("flag true") << HoleValue::flag(true) << 1 << "true";
        QTest::newRow("flag false") << HoleValue::flag(false) << 0 << "false";
        QTest::newRow("large") << HoleValue(100000.0) << 100000 << "100000";
    }
    void wholeNumberConversion() {
        QFETCH(HoleValue, value);
        QTEST(value.toInt(), "whole");
        QTEST(value.toText(), "text");
    }

    void numberParsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NaN for no number
        const double nan = std::nan("");
        // Empty and blank texts are 0, not NaN, so a caller that must tell "nothing typed" from 0
        // has to look at the text itself.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "   " << 0.0;
        QTest::newRow("decimal") << " 18.8 " << 18.8;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("trailing dot") << "5." << 5.0;
        QTest::newRow("exponent") << "-1.2e1" << -12.0;
        QTest::newRow("signed") << "+5" << 5.0;
        QTest::newRow("Infinity") << "Infinity" << std::numeric_limits<double>::infinity();
        QTest::newRow("-Infinity") << "-Infinity" << -std::numeric_limits<double>::infinity();
        // Past the largest double, about 1.8e308, the result is infinity with the sign of the
        // text, still a number and not a refusal.
        QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
        QTest::newRow("negative overflow") << "-2e308" << -std::numeric_limits<double>::infinity();
        // QCOMPARE's tolerance for doubles is relative, so an expected 0.0 is met by an exact zero
        // alone.
        QTest::newRow("underflow") << "1e-400" << 0.0;
        // The smallest double above 0; a reader that turned tiny results into 0 would fail here.
        QTest::newRow("smallest subnormal") << "5e-324" << 5e-324;
        // The digits decide before the exponent does: zero stays zero, though the exponent does
        // not fit 32 bits.
        QTest::newRow("zero with a huge exponent") << "0e99999999999999" << 0.0;
        // 301 digits without an exponent still fit a double, the 400 nines of the next row do not.
        QTest::newRow("long digits") << "1" + QString(300, QLatin1Char('0')) << 1e300;
        QTest::newRow("long digits overflow")
            << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::infinity();
        // The 1 stands at the 401st decimal place, far under the smallest double.
        QTest::newRow("long fraction") << "0." + QString(400, QLatin1Char('0')) + "1" << 0.0;
        // From here on the rows are refused. The whole text must be one decimal number: no hex, no
        // grouping, no lower-case inf, nothing left over behind it.
        QTest::newRow("hex") << "0x10" << nan;
        QTest::newRow("hex upper") << "0X1F" << nan;
        QTest::newRow("grouped") << "1,000" << nan;
        QTest::newRow("comma decimal") << "12,5" << nan;
        QTest::newRow("inf word") << "inf" << nan;
        QTest::newRow("nan word") << "nan" << nan;
        QTest::newRow("letters") << "abc" << nan;
        QTest::newRow("two numbers") << "1 2" << nan;
        QTest::newRow("sign alone") << "-" << nan;
        QTest::newRow("two signs") << "+-5" << nan;
        QTest::newRow("dot alone") << "." << nan;
        QTest::newRow("two dots") << "1.2.3" << nan;
        QTest::newRow("bare exponent") << "1e" << nan;
        QTest::newRow("exponent sign only") << "1e+" << nan;
        QTest::newRow("exponent only") << "e5" << nan;
    }
    void numberParsing() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const double got = NumberText::parse(text);
        // NaN is not equal to itself, so it gets its own check.
        if (std::isnan(value))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, value);
    }

    // A backtracking reader takes seconds on 200 KB and hours on these; a linear one
    // milliseconds. The bound is generous so that a loaded machine never fails it.
    void longTextsReadInLinearTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NaN for no number
        // 2097152 digits, enough to tell linear from quadratic time and to overflow a double
        // whatever the digits are.
        const QString digits(2 * 1024 * 1024, QLatin1Char('7'));
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("digits") << digits << inf;
        // The letter shows up after all the digits have been read, which is where a backtracking
        // reader would start over with one digit fewer, again and again.
        QTest::newRow("digits then a letter") << digits + "x" << std::nan("");
        QTest::newRow("digits, dot, digits") << digits + "." + digits << inf;
        QTest::newRow("fraction then a second dot") << "." + digits + "." << std::nan("");
        // The exponent has as many digits as the text is long, so it cannot be held in an integer;
        // it must count as huge without wrapping round.
        QTest::newRow("long exponent") << "1e" + digits << inf;
    }
    void longTextsReadInLinearTime() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QElapsedTimer clock;
        // The clock is started after the fetch, so copying the texts is not timed.
        clock.start();
        const double got = NumberText::parse(text);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        if (std::isnan(value))
            QVERIFY(std::isnan(got));
        else
            QCOMPARE(got, value);
    }

    void numberText() {
        // The shortest text that reads back as the same double: 18.8 stays short, while 0.1 + 0.2
        // needs all 17 digits to differ from 0.3.
        QCOMPARE(NumberText::plain(18.8), QString("18.8"));
        QCOMPARE(NumberText::plain(0.1 + 0.2), QString("0.30000000000000004"));
        QCOMPARE(NumberText::plain(std::nan("")), QString("NaN"));
        QCOMPARE(NumberText::wholeNumber(std::nan("")), 0LL);
        // The text is parsed first, then held at 9000000000000000000, which lies under the 64-bit
        // limit of about 9.22e18. A direct conversion of 1e300 would be undefined.
        QCOMPARE(NumberText::wholeNumber(QString("1e300")), 9000000000000000000LL);
    }

    void modelStartValues() {
        RoundData round;
        QCOMPARE(round.currentHole, 1.0);
        QCOMPARE(round.numberOfHoles, 0.0);
        QCOMPARE(round.numberOfPlayers, 0);
        QCOMPARE(round.currentPlayer, 0.0);
        // courseName starts null and roundkey starts empty. Qt's == takes the two as equal, so
        // isNull() is what tells them apart here.
        QVERIFY(round.courseName.isNull());
        QCOMPARE(round.roundkey, QString(""));
        QVERIFY(!round.roundkey.isNull());
        QCOMPARE(round.date, QString(""));
        QCOMPARE(round.time, QString(""));
        // Lists of fixed size are there from the start, so code may index them without growing
        // them first. par, by contrast, starts empty.
        QCOMPARE(round.course.courseCoords.size(), size_t(400));
        QVERIFY(round.course.par.isEmpty());
        QCOMPARE(round.player.size(), size_t(4));
        for (const PlayerData& p : round.player) {
            QVERIFY(p.playerName.isNull());
            QCOMPARE(p.playerScore.size(), size_t(18));
            // A new slot's holes are unset, not 0; resetHoles() below is what gives them values.
            QVERIFY(!p.playerScore[0].isSet());
        }
        PlayerData p;
        // Afterwards the holes hold values of several kinds: -10 as a number, false as a flag
        // text, 0 for the score. The indexes 17, 3 and 9 show that holes past the first are reset
        // too.
        p.resetHoles();
        QCOMPARE(p.playerFwHit[17].toInt(), -10);
        QCOMPARE(p.playerScoreComplete[3].toText(), QString("false"));
        QCOMPARE(p.playerScore[9].toText(), QString("0"));
        // Counts are brought into 0 to 18 holes, 0 to 4 players and 0 to 400 points, the sizes of
        // the model's lists, so a clamped count cannot run past them.
        QCOMPARE(RoundLimits::clampHoles(27), 18);
        QCOMPARE(RoundLimits::clampPlayers(-2), 0);
        QCOMPARE(RoundLimits::clampPoints(401), 400);
    }
};

QTEST_GUILESS_MAIN(ModelTest)
#include "tst_model.moc"
