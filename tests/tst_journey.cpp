// A newcomer's first session, driven through the stage against the local portal:
// log in, download a course and players, look around, and find it all after a restart.
#include "Harness.h"

#include "PortalStandIn.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"

#include <QTest>

using namespace GameConstants;

class JourneyTest : public QObject {
    Q_OBJECT
private slots:
    void firstSession() {
        Harness h;
        h.portal();
        h.start();
        QVERIFY(h.waitForDatabase());
        QCOMPARE(h.screen(), LOGIN_STATE);
        h.snap("login");

        // Log in with the sample account, typed the way people type numbers.
        QList<Toolkit::TextInput*> fields = h.inputs();
        QCOMPARE(fields.size(), 2);
        h.type(fields[0], "+47 123-456 78");
        h.type(fields[1], "1234");
        QVERIFY(h.tapButton("Login"));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
        QCOMPARE(SettingsStore().textValue("userName"), std::optional<QString>("4712345678"));
        QVERIFY(h.lists().isEmpty()); // no saved rounds yet

        // Courses: add one from the portal.
        QVERIFY(h.tapMenu("Courses"));
        QVERIFY(h.waitForScreen(COURSES_STATE));
        QVERIFY(h.tapButton("Add"));
        QVERIFY(h.waitForScreen(COURSE_DOWNLOAD_STATE));
        h.type(h.inputs().first(), "lind");
        Stage::Button* searchByName = nullptr; // the upper of the two "Search" buttons
        for (Stage::Button* b : h.buttons())
            if (b->label() == "Search" &&
                (!searchByName || b->scenePos().y() < searchByName->scenePos().y()))
                searchByName = b;
        QVERIFY(searchByName);
        h.tap(searchByName->mapToScene(searchByName->boundingRect().center()));
        QVERIFY(h.waitFor([&] { return !h.lists().isEmpty(); }));
        QCOMPARE(h.lists().first()->rowText(0), QString("Lindmora Golfklubb"));
        h.snap("course-found");
        QVERIFY(h.tapRow(h.lists().first(), 0));
        QVERIFY(h.waitFor([&] { return h.query("SELECT name FROM courses").size() == 1; }));
        QVERIFY(h.waitFor([&] {
            return h.screen() == COURSES_STATE && !h.lists().isEmpty() &&
                   h.lists().first()->rowText(0) == "Lindmora Golfklubb";
        }));

        // Players: download two of the account's players.
        QVERIFY(h.tapMenu("Players"));
        QVERIFY(h.waitForScreen(PLAYERS_STATE));
        QVERIFY(h.tapButton("New"));
        QVERIFY(h.waitForScreen(PLAYERS_NEW_STATE));
        QVERIFY(h.tapButton("Download from Tarvik Web"));
        QVERIFY(h.waitForScreen(PLAYER_DOWNLOAD_STATE));
        QVERIFY(h.waitFor([&] { return !h.lists().isEmpty(); }));
        Toolkit::IconList* portalPlayers = h.lists().first();
        QVERIFY(portalPlayers->count() >= 2);
        QVERIFY(h.tapRow(portalPlayers, 0));
        QVERIFY(h.tapRow(portalPlayers, 1));
        h.snap("players-chosen");
        QVERIFY(h.tapButton("Download"));
        QVERIFY(h.waitFor([&] { return h.query("SELECT name FROM playersTable").size() == 2; }));
        QVERIFY(h.waitForScreen(PLAYERS_STATE));
        QVERIFY(h.waitFor([&] { return !h.lists().isEmpty() && h.lists().first()->count() == 2; }));

        // Settings and Info.
        QVERIFY(h.tapMenu("Settings"));
        QVERIFY(h.waitForScreen(SETTINGS_STATE));
        QVERIFY(h.tapMenu("Info"));
        QVERIFY(h.waitForScreen(INFO_STATE));
        QVERIFY(h.shows("Logged in as: 4712345678"));

        // Help from the settings screen and back.
        QVERIFY(h.tapMenu("Settings"));
        QVERIFY(h.waitForScreen(SETTINGS_STATE));
        h.root()->currentState = 0;
        QList<Stage::Button*> helps;
        for (Stage::Button* b : h.buttons())
            if (b->label().isEmpty() && b->scenePos().y() > 100 && b->scenePos().y() < 860)
                helps << b;
        QVERIFY(!helps.isEmpty());
        h.tap(helps.first()->mapToScene(helps.first()->boundingRect().center()));
        QVERIFY(h.waitForScreen(HELP_STATE));
        QVERIFY(h.tapButton("Back"));
        QVERIFY(h.waitForScreen(SETTINGS_STATE));

        // The next start goes straight to the rounds menu and keeps everything.
        h.start();
        QVERIFY(h.waitForDatabase());
        QCOMPARE(h.screen(), MAIN_MENU_STATE);
        QCOMPARE(h.query("SELECT name FROM courses").size(), 1);
        QCOMPARE(h.query("SELECT name FROM playersTable").size(), 2);
    }
};

QTEST_MAIN(JourneyTest)
#include "tst_journey.moc"
