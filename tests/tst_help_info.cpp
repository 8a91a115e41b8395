// The help topics and the info screen, driven as a user would.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;

namespace {

// Opens the help screen by topic code and the info screen through a Harness, then checks texts,
// geometry, colours and the screen reached by each tap. On the help side everything passes through
// currentState: it carries the topic in, the help screen replaces it with the code that Back leads
// to, and a value without a topic stays as it was. It therefore has to be written before
// HELP_STATE is requested. The info tests vary the stored userName instead, which the screen reads
// when it is built.
const QString GPS_TEXT =
    QStringLiteral("GPS UPDATE INTERVAL \n\nThe time in secons beteween GPS updates. \n\nSetting "
                   "this to a higher value might save some battery on your device.");

// The visible button with that label that still reacts (not a title bar of the same name).
Stage::Button* activeButton(const Harness& h, const QString& label) {
    for (Stage::Button* b : h.buttons())
        if (b->label() == label && b->isListening()) return b;
    return nullptr;
}

// Taps the centre of the button, mapped from its own coordinates to the scene. False means that no
// listening button has the label, so callers wrap the call in QVERIFY to stop there.
bool tapActive(Harness& h, const QString& label) {
    Stage::Button* b = activeButton(h, label);
    if (!b) return false;
    h.tap(b->mapToScene(b->boundingRect().center()));
    return true;
}

// The text block of the topic shown: the one text beginning with a heading.
Stage::TextField* topicBlock(const Harness& h) {
    // The space and two line breaks after a heading tell a topic from the title and the button
    // label. The first match wins, and nullptr means that no topic is shown.
    for (Stage::TextField* t : h.textFields())
        if (t->text().contains(QStringLiteral(" \n\n"))) return t;
    return nullptr;
}

// The slot goes in first because the help screen picks its topic from currentState as it opens;
// written after changeState it would come too late.
void openHelp(Harness& h, int slot) {
    h.root()->currentState = slot;
    h.root()->changeState(HELP_STATE);
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot of the same name. Each test makes its
// own Harness, so navigation in one row does not carry over to the next.
class HelpInfoTest : public QObject {
    Q_OBJECT
private slots:
    void topicsShowTheirTextAndGoBack_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        // Used just to measure the text below, so it has to match the size the topic is drawn in,
        // or the fit check measures the wrong thing.
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("returnCode");
        QTest::newRow("Blackout") << HELP_BLACKOUT << "BLACKOUT" << 26 << SETTINGS_STATE;
        QTest::newRow("Publish score") << HELP_LIVESCORE << "PUBLISH SCORE" << 26 << SETTINGS_STATE;
        QTest::newRow("GPS update")
            << HELP_GPSUPDATE << "GPS UPDATE INTERVAL" << 26 << SETTINGS_STATE;
        QTest::newRow("Login") << HELP_LOGIN << "LOGIN" << 23 << LOGIN_STATE;
        QTest::newRow("Clubs") << HELP_CLUBS << "DEFINE CLUBS" << 24 << CLUBS_NEW_STATE;
        QTest::newRow("Backup") << HELP_BACKUP << "BACKUP & RECOVER" << 24 << BACKUP_STATE;
    }
    void topicsShowTheirTextAndGoBack() {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        QFETCH(int, fontSize);
        QFETCH(int, returnCode);
        Harness h;
        h.start();
        QSignalSpy requested(h.root(), &StateMachine::stateRequested);
        QString firstText;
        for (int visit = 0; visit < 2; ++visit) { // the same topic twice gives the same
            // The first visit left a screen code in currentState, so the topic has to be written
            // again for the second.
            openHelp(h, topic);
            QCOMPARE(h.screen(), HELP_STATE);
            QVERIFY(h.shows(QStringLiteral("Help")));
            QVERIFY(!h.button(QStringLiteral("Rounds"))); // no menu bar
            Stage::TextField* block = topicBlock(h);
            QVERIFY(block);
            QVERIFY(block->text().startsWith(heading + QStringLiteral(" \n\n")));
            if (visit == 0) firstText = block->text();
            QCOMPARE(block->text(), firstText);
            // Opening has already swapped the topic for the return code: HELP_LOGIN went in and
            // LOGIN_STATE is there now, before Back is tapped.
            QCOMPARE(h.root()->currentState, returnCode);

            // It fits under the title bar without scrolling.
            const QRectF box = block->mapRectToScene(block->boundingRect());
            // A width of 590 centred on 320 puts the block between x = 25 and x = 615.
            QCOMPARE(box.width(), 590.0);
            QCOMPARE(box.center().x(), 320.0);
            QVERIFY(box.top() >= 100 && box.bottom() <= 960);
            // The same text is laid out again at the block's width in a rectangle far taller than
            // any topic, so the height that comes back is what the text needs, not what the block
            // allows.
            const QRectF needed = QFontMetricsF(Stage::font(fontSize))
                                      .boundingRect(QRectF(0, 0, box.width(), 100000),
                                                    Qt::TextWordWrap, block->text());
            QVERIFY2(needed.height() <= box.height(), qPrintable(heading));
            if (visit == 0) h.snap(QStringLiteral("help-%1").arg(topic));

            // Drops what was recorded up to here, including the Back of the first visit, so that
            // the count of 1 belongs to this tap alone.
            requested.clear();
            QVERIFY(tapActive(h, QStringLiteral("Back")));
            QCOMPARE(requested.size(), 1);
            QCOMPARE(requested.first().first().toInt(), returnCode);
            QCOMPARE(h.screen(), returnCode);
            QCOMPARE(h.root()->currentState, returnCode); // nothing clears it
        }
    }

    void gpsTopicReadsExactly() {
        Harness h;
        h.start();
        openHelp(h, HELP_GPSUPDATE);
        QVERIFY(h.shows(GPS_TEXT));
    }

    // A slot that is a screen code is where Back returns to, although it names no topic; a value
    // that is neither, such as 1005 or -1, falls back to the main menu.
    void valueOutsideTheTableShowsNothing_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("backTo");
        QTest::newRow("a screen code") << PLAYERS_STATE << PLAYERS_STATE;
        QTest::newRow("the info screen") << INFO_STATE << INFO_STATE;
        QTest::newRow("unused topic code") << 1005 << MAIN_MENU_STATE;
        QTest::newRow("no code at all") << 999 << MAIN_MENU_STATE;
        QTest::newRow("negative") << -1 << MAIN_MENU_STATE;
    }
    void valueOutsideTheTableShowsNothing() {
        QFETCH(int, slot);
        QFETCH(int, backTo);
        Harness h;
        h.start();
        QSignalSpy requested(h.root(), &StateMachine::stateRequested);
        openHelp(h, slot);
        QCOMPARE(h.screen(), HELP_STATE);
        QVERIFY(!topicBlock(h));
        // Sorted so that the order in which the harness lists the texts does not matter. Comparing
        // the whole list also proves that no other text is on the screen.
        QStringList shown = h.texts();
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Back"), QStringLiteral("Help")}));
        QCOMPARE(h.root()->currentState, slot);
        QVERIFY(tapActive(h, QStringLiteral("Back")));
        // The spy was running before the help screen was opened, so the request made by Back is
        // the last one, not the first.
        QCOMPARE(requested.last().first().toInt(), backTo);
        QCOMPARE(h.root()->currentState, slot);
    }

    void infoShowsVersionAndUser_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("absent");
        QTest::newRow("a number") << "4712345678" << false;
        QTest::newRow("as stored, plus sign kept") << "+44 7700" << false;
        QTest::newRow("the longest the login takes") << "4712345678901234567890123" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absent") << "" << true;
    }
    void infoShowsVersionAndUser() {
        QFETCH(QString, stored);
        QFETCH(bool, absent);
        Harness h;
        h.start();
        // Written before the screen opens, because the name is read while it is built. An absent
        // row skips the write and leaves the setting as start() left it.
        if (!absent) SettingsStore().setText(QStringLiteral("userName"), stored);
        h.root()->changeState(INFO_STATE);
        QCOMPARE(h.screen(), INFO_STATE);
        QVERIFY(h.shows(QStringLiteral("Version Number: Android 3.1.11")));
        QVERIFY(h.shows(QStringLiteral("Logged in as: ") + stored));
        // The line fits on the light card behind it, wrapped if need be.
        Stage::TextField* line = nullptr;
        for (Stage::TextField* t : h.textFields())
            if (t->text().startsWith(QStringLiteral("Logged in as: "))) line = t;
        QVERIFY(line);
        const QRectF box = line->mapRectToScene(line->boundingRect());
        QVERIFY(box.left() >= 30 && box.right() <= 610);
        // Word wrap does not break inside a word, so a long unbroken name could stick out
        // sideways; that is why the width is checked as well as the height.
        const QRectF needed =
            QFontMetricsF(Stage::font(28))
                .boundingRect(QRectF(0, 0, box.width(), 1000), Qt::TextWordWrap, line->text());
        QVERIFY(needed.width() <= box.width() && needed.height() <= box.height());
        QCOMPARE(activeButton(h, QStringLiteral("Info"))->labelColor(), ORANGE_COLOR);
        for (const char* other : {"Rounds", "Courses", "Players", "Settings"})
            QCOMPARE(h.button(QString::fromLatin1(other))->labelColor(), WHITE_COLOR);
        if (stored == QStringLiteral("4712345678")) h.snap(QStringLiteral("info"));
        // Only the 25-digit row has this length, so the picture is taken once.
        if (stored.size() == 25) h.snap(QStringLiteral("info-long-name"));
    }

    // A stored name does not reach a screen that is already built. Info's own menu button stays
    // active there and builds the screen anew, which is what picks up the second name.
    void infoButtonShowsANewName() {
        Harness h;
        h.start();
        SettingsStore().setText(QStringLiteral("userName"), QStringLiteral("4712345678"));
        h.root()->changeState(INFO_STATE);
        SettingsStore().setText(QStringLiteral("userName"), QStringLiteral("27821234567"));
        QVERIFY(h.shows(QStringLiteral("Logged in as: 4712345678")));
        // The screen code is INFO_STATE before and after the tap, so only the build count shows
        // that a new screen was made.
        const int before = h.screensBuilt();
        QVERIFY(tapActive(h, QStringLiteral("Info")));
        QCOMPARE(h.screen(), INFO_STATE);
        QVERIFY(h.screensBuilt() > before);
        QVERIFY(h.shows(QStringLiteral("Logged in as: 27821234567")));
    }

    void shareButtonOpensTheInvitationOnce() {
        Harness h;
        h.start();
        h.root()->changeState(INFO_STATE);
        // Created after the info screen is open, so the request for INFO_STATE is not counted.
        QSignalSpy requested(h.root(), &StateMachine::stateRequested);
        const QPointF share(70, 50); // the top-left corner, over the title bar
        h.tap(share);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toInt(), SHARE_TARVIK_STATE);
        // The request is there right after the tap, but the new screen may take a while to appear,
        // hence the wait.
        QVERIFY(h.waitForScreen(SHARE_TARVIK_STATE));
    }
};

QTEST_MAIN(HelpInfoTest)
#include "tst_help_info.moc"
