// What a text input keeps of an edit: refused characters and values, and the length cut
// at whole characters.
#include "rules/TypedText.h"

#include <QTest>

namespace {

const QString EMOJI = QStringLiteral("\U0001F600"); // two UTF-16 units
const QString E_ACUTE = QStringLiteral("e\u0301");  // a letter and its combining mark

} // namespace

class TypedTextTest : public QObject {
    Q_OBJECT
private slots:
    // Cursor and limit count UTF-16 units, not visible characters. The rows give the text before
    // the edit, the text and cursor after it, and what is kept of both.
    void accept_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");

        const QString nineteen = QString(19, 'a');
        // 19 + 2 units exceed the limit of 20 by one. Keeping the unit that fits would leave half
        // an emoji.
        QTest::newRow("emoji into the last unit is dropped whole")
            << nineteen << nineteen + EMOJI << 21 << 20 << nineteen << 19;
        QTest::newRow("emoji that fits is kept") << QString(18, 'a') << QString(18, 'a') + EMOJI
                                                 << 20 << 20 << QString(18, 'a') + EMOJI << 20;
        // There is room for one unit, which would be the e without its mark, so the letter goes
        // too. The cursor falls back from 6 to 3.
        QTest::newRow("paste cut before a combining mark")
            << "abc"
            << "abc" + E_ACUTE + "x" << 6 << 4 << "abc" << 3;
        // The cut takes the Z from the end of the inserted part and leaves the b behind the cursor
        // alone.
        QTest::newRow("paste in the middle keeps the text after the cursor")
            << "ab"
            << "aXYZb" << 4 << 4 << "aXYb" << 3;
        QTest::newRow("lone high surrogate typed")
            << "ab"
            << "ab" + QString(EMOJI[0]) << 3 << 20 << "ab" << 2;
        // Both refused characters stand before the cursor, so it moves from 5 to 3.
        QTest::newRow("refused characters go, cursor follows") << "a"
                                                               << "a^b;c" << 5 << 20 << "abc" << 3;
        // An edit that would leave exactly the frame gives back the earlier text, with the cursor
        // at its end.
        QTest::newRow("the restore frame as the whole text is undone")
            << "!_"
            << "!_!" << 3 << 20 << "!_" << 2;
        QTest::newRow("the frame inside a longer text stays") << "x!_"
                                                              << "x!_!" << 4 << 20 << "x!_!" << 4;
        QTest::newRow("deleting down to the frame is undone") << "!_!x"
                                                              << "!_!" << 3 << 20 << "!_!x" << 4;
        QTest::newRow("a deletion is kept") << "abc"
                                            << "ac" << 1 << 20 << "ac" << 1;
        // The stored six units stay although the limit is 4; only the new character is refused.
        QTest::newRow("a stored text over the limit takes nothing more")
            << "abcdef"
            << "abcdefg" << 7 << 4 << "abcdef" << 6;
    }

    void accept() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(int, limit);
        const TypedText::Policy policy{
            QStringLiteral("^;{\u00A7|"), {TypedText::RESTORE_FRAME}, limit};
        const TypedText::Edit kept = TypedText::accept(before, after, cursor, policy);
        QTEST(kept.text, "kept");
        // QTEST needs the same type as the column, which is int.
        QTEST(static_cast<int>(kept.cursor), "keptCursor");
        // Whatever is kept survives a trip through UTF-8 unchanged.
        QCOMPARE(QString::fromUtf8(kept.text.toUtf8()), kept.text);
    }

    // The cut keeps whole characters at every limit.
    void cutToLength() {
        // The pieces take 1, 2, 2 and 1 units, six in all. Limits 2 and 4 fall inside a pair, so
        // they give the same text as limits 1 and 3.
        const QString text = "a" + EMOJI + E_ACUTE + "b";
        const QStringList expected = {
            "", "a", "a", "a" + EMOJI, "a" + EMOJI, "a" + EMOJI + E_ACUTE, text};
        for (int limit = 0; limit < expected.size(); ++limit)
            QCOMPARE(TypedText::cutToLength(text, limit), expected[limit]);
    }
};

QTEST_GUILESS_MAIN(TypedTextTest)
#include "tst_typed_text.moc"
