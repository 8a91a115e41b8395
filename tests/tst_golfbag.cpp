// The golf bag, the club editor, the shot list and the club statistics, driven as a user
// would: clubs typed in, listed, edited and deleted; shots (put in the table by the test)
// listed and deleted; the ways back by return code; the figures of a club.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/StageView.h"
#include "platform/Toolkit.h"

#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;

namespace {

struct App {
    Harness h;
    App() { h.startLoggedIn(QStringLiteral("4712345678")); }

    void addClub(const QString& club, const QString& distance, const QString& model = "X1",
                 const QString& manufacturer = "Acme") {
        h.addClub(club, model, manufacturer, distance);
    }
    // A shot as the distance screen or a restore leaves it; the distance may be text.
    void addShot(const QString& club, const QVariant& distance, const QString& unit,
                 const QString& timestamp = "10:05  3/7/2024") {
        h.query("INSERT INTO shotTrackingTable (timestamp, roundkey, course, hole, club, model, "
                "manufacturer, distance, unit) VALUES (?, '1', 'Links', 4, ?, 'X1', 'Acme', ?, ?)",
                {timestamp, club, distance, unit});
    }
    QList<QVariantMap> clubs() { return h.tableRows("clubsTable"); }
    QStringList shotDistances(const QString& club) {
        QStringList found;
        for (const QVariantMap& row :
             h.query("SELECT distance FROM shotTrackingTable WHERE club = ? ORDER BY id", {club}))
            found << row.value("distance").toString();
        return found;
    }

    bool waitForRows(const QStringList& expected) {
        return h.waitFor([&] { return h.list() && h.rows() == expected; });
    }
    void tapRowLabelled(const QString& label) {
        QVERIFY2(h.waitFor([&] { return h.rows().contains(label); }), qPrintable(label));
        QVERIFY2(h.tapRowLabelled(label), qPrintable(label));
        h.settle();
    }
    void tap(const QString& label) {
        QVERIFY2(h.tapButton(label), qPrintable(label));
        h.settle();
    }

    // The club editor's form: the three fields, the stepper's value and the slider.
    QStringList fields() {
        QStringList texts;
        for (Toolkit::TextInput* input : h.inputs())
            texts << input->text();
        return texts;
    }
    Toolkit::Slider* slider() {
        const QList<Toolkit::Slider*> sliders = h.widgets<Toolkit::Slider>();
        return sliders.isEmpty() ? nullptr : sliders.first();
    }
    bool editorShows(const QString& distance) { return h.shows(distance); }
    void waitForEditor(const QStringList& fields) {
        QVERIFY(h.waitForScreen(CLUBS_NEW_STATE));
        QVERIFY2(h.waitFor([&] { return this->fields() == fields; }),
                 qPrintable(this->fields().join('|')));
    }
    // A finger on the slider's track, a fraction of its width from the left.
    void touchSlider(qreal fraction) {
        Toolkit::Slider* s = slider();
        QVERIFY(s);
        const QPointF inSlider(s->width() * fraction, s->height() / 2.0);
        h.tap(s->graphicsProxyWidget()->mapToScene(inSlider));
        h.settle();
    }
    // A finger that takes the slider's knob and moves it to a fraction of the track.
    void dragSlider(qreal toFraction) {
        Toolkit::Slider* s = slider();
        QVERIFY(s);
        QWidget* viewport = h.app()->view()->viewport();
        auto toView = [&](qreal x) {
            return h.app()->view()->mapFromScene(
                s->graphicsProxyWidget()->mapToScene(QPointF(x, s->height() / 2.0)));
        };
        const qreal span = s->width() - 36; // the knob's width
        const qreal knob = 18 + span * s->value() / s->maximum();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, toView(knob));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, toView(knob + (18 + span * toFraction - knob) * step / 4));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                            toView(18 + span * toFraction));
        h.settle();
    }
};

} // namespace

class GolfBagTest : public QObject {
    Q_OBJECT
private slots:
    void newClubFromTheSettings();
    void editClubAndItsDistance();
    void clubOrderAndDelete();
    void shotListAndDelete();
    void waysBack();
    void clubStatistics();
    void clubStatisticsEmptyBagAndFailure();
    void failedDeletesAndQueries();
};

// Settings, the empty bag, "New": a club typed in with the stepper and the slider lands
// in clubsTable and in the bag; the next new club offers its manufacturer.
void GolfBagTest::newClubFromTheSettings() {
    App app;
    app.h.open(SETTINGS_STATE);
    app.tap("Configure Clubs in GolfBag");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    QVERIFY(app.h.shows("My Golfbag"));
    app.h.settle(100);
    QVERIFY(!app.h.list()); // an empty bag: no list, no message

    app.tap("New");
    app.waitForEditor({"", "", ""});
    QVERIFY(app.h.shows("Edit Clubs"));
    QVERIFY(app.h.shows("Distance in\nMeter"));
    QVERIFY(app.editorShows("150"));
    QCOMPARE(app.slider()->value(), 150);

    const QList<Toolkit::TextInput*> in = app.h.inputs();
    QCOMPARE(in.size(), 3);
    app.h.type(in[0], "Driver");
    app.h.type(in[1], "SpeedMaxPro 10.5 Degree Loft"); // stops at 20 characters
    app.h.type(in[2], "Acme");
    QCOMPARE(in[1]->text(), QString("SpeedMaxPro 10.5 Deg"));
    app.tap("+");
    app.tap("+");
    QVERIFY(app.editorShows("152"));
    QCOMPARE(app.slider()->value(), 152);
    app.touchSlider(0.9); // a touch on the track moves a page toward the finger
    QVERIFY(app.editorShows("162"));
    QCOMPARE(app.slider()->value(), 162);
    app.dragSlider(0.5);
    QVERIFY2(app.h.waitFor([&] { return app.slider()->value() != 162; }), "the knob did not move");
    const int dragged = app.slider()->value();
    QVERIFY2(dragged > 230 && dragged < 270, qPrintable(QString::number(dragged)));
    QVERIFY(app.editorShows(QString::number(dragged)));
    app.tap("-");
    QVERIFY(app.editorShows(QString::number(dragged - 1)));
    app.h.snap("editor-typed");

    app.tap("Save");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    const QString label = QString("Driver ^ Acme SpeedMaxPro 10.5 Deg -- %1 m").arg(dragged - 1);
    QVERIFY2(app.waitForRows({label}), qPrintable(app.h.rows().join('|')));
    QCOMPARE(app.clubs().size(), 1);
    const QVariantMap row = app.clubs().first();
    QCOMPARE(row.value("club").toString(), QString("Driver"));
    QCOMPARE(row.value("model").toString(), QString("SpeedMaxPro 10.5 Deg"));
    QCOMPARE(row.value("manufacturer").toString(), QString("Acme"));
    QCOMPARE(row.value("distance").toString(), QString::number(dragged - 1));
    QVERIFY(row.value("average").isNull());
    app.h.snap("bag-one-club");

    // The next new club starts from the manufacturer saved last and 150.
    app.tap("New");
    app.waitForEditor({"", "", "Acme"});
    QVERIFY(app.editorShows("150"));
    QCOMPARE(app.slider()->value(), 150);
    // An empty name is saved under the empty key.
    app.tap("Save");
    QVERIFY(app.waitForRows({label, " ^ Acme  -- 150 m"}));

    // In yards the same numbers are shown with "y".
    app.h.root()->storeUnit(false);
    app.h.open(GOLFBAG_STATE);
    QVERIFY(app.waitForRows({QString("Driver ^ Acme SpeedMaxPro 10.5 Deg -- %1 y").arg(dragged - 1),
                             " ^ Acme  -- 150 y"}));
}

// "Edit" loads the club; the slider stands at the distance without changing it; a rename
// keeps the old club; "Back" saves nothing.
void GolfBagTest::editClubAndItsDistance() {
    App app;
    app.addClub("7 Iron", "230", "T100", "Forge");
    app.addClub("Driver", "900", "Long", "Acme");
    app.h.open(GOLFBAG_STATE);

    app.tapRowLabelled("7 Iron ^ Forge T100 -- 230 m");
    QCOMPARE(app.h.root()->currentClub, QString("7 Iron"));
    QVERIFY(app.h.shows("Edit") && app.h.shows("View Shots") && app.h.shows("Delete"));
    app.h.snap("bag-selected");
    app.tap("Edit");
    app.waitForEditor({"7 Iron", "T100", "Forge"});
    QVERIFY(app.editorShows("230"));
    QCOMPARE(app.slider()->value(), 230);
    app.h.snap("editor-loaded");

    // Typed changes are lost by "Back".
    app.h.retype(app.h.inputs()[1], "Changed");
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.h.settle(100);
    QCOMPARE(app.clubs().first().value("model").toString(), QString("T100"));

    // A distance beyond the slider's end: the slider waits at 500, the distance stays.
    app.tapRowLabelled("Driver ^ Acme Long -- 900 m");
    app.tap("Edit");
    app.waitForEditor({"Driver", "Long", "Acme"});
    QVERIFY(app.editorShows("900"));
    QCOMPARE(app.slider()->value(), 500);
    app.tap("+");
    QVERIFY(app.editorShows("901"));
    QCOMPARE(app.slider()->value(), 500);
    app.tap("Save");
    QVERIFY(app.h.waitFor([&] { return app.h.rows().contains("Driver ^ Acme Long -- 901 m"); }));

    // Renamed: a second club, the first one kept.
    app.tapRowLabelled("7 Iron ^ Forge T100 -- 230 m");
    app.tap("Edit");
    app.waitForEditor({"7 Iron", "T100", "Forge"});
    app.h.retype(app.h.inputs()[0], "8 Iron");
    app.tap("-");
    app.tap("Save");
    QVERIFY(app.waitForRows({"Driver ^ Acme Long -- 901 m", "7 Iron ^ Forge T100 -- 230 m",
                             "8 Iron ^ Forge T100 -- 229 m"}));
    QCOMPARE(app.h.root()->lastUsedClubManufacturer, QString("Forge"));
}

// The bag lists by the number, not the text; "Delete" removes the latest selection only,
// and the club's shots stay for a club saved later under its name.
void GolfBagTest::clubOrderAndDelete() {
    App app;
    app.addClub("Wedge", "90");
    app.addClub("Hybrid", "210");
    app.addClub("5 Iron", "150");
    app.addShot("Hybrid", 205, "m");
    app.h.open(GOLFBAG_STATE);
    QVERIFY(app.waitForRows(
        {"Hybrid ^ Acme X1 -- 210 m", "5 Iron ^ Acme X1 -- 150 m", "Wedge ^ Acme X1 -- 90 m"}));
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));

    app.tapRowLabelled("Wedge ^ Acme X1 -- 90 m");
    app.tapRowLabelled("Hybrid ^ Acme X1 -- 210 m");
    int deletes = 0;
    for (Stage::Button* b : app.h.buttons())
        deletes += b->label() == QLatin1String("Delete");
    QCOMPARE(deletes, 1); // one bar seen
    // Nothing of the menu bar shows or answers between the bar's buttons.
    QVERIFY(!app.h.shows("Courses"));
    app.h.tap(QPointF(213, 910));
    app.h.settle();
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.tap("Delete");
    QVERIFY(app.waitForRows({"5 Iron ^ Acme X1 -- 150 m", "Wedge ^ Acme X1 -- 90 m"}));
    QCOMPARE(app.clubs().size(), 2);
    QCOMPARE(app.shotDistances("Hybrid"), QStringList{"205"});

    // Saved again under the same name, the club lists its old shots.
    app.tap("New");
    app.waitForEditor({"", "", ""});
    app.h.type(app.h.inputs()[0], "Hybrid");
    app.tap("Save");
    app.tapRowLabelled("Hybrid ^   -- 150 m");
    app.tap("View Shots");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    QVERIFY(app.waitForRows({"10:05  3/7/2024 - 205 m"}));
}

// The shots of the current club, longest first by number (a restored distance may be
// text), each with its own unit; "Delete" takes the chosen shot only.
void GolfBagTest::shotListAndDelete() {
    App app;
    app.addClub("Driver", "230");
    app.addShot("Driver", 98, "m", "9:10  3/7/2024");
    app.addShot("Driver", 212, "m", "9:12  3/7/2024");
    app.addShot("Driver", "150.5", "y", "9:20  3/7/2024"); // restored as text
    app.addShot("Driver", "1000", "y", "9:25  3/7/2024");  // text compares below "98"
    app.addShot("Wedge", 80, "m", "9:10  3/7/2024");       // the same time, another club
    app.h.open(GOLFBAG_STATE);
    app.tapRowLabelled("Driver ^ Acme X1 -- 230 m");
    app.tap("View Shots");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    QVERIFY(app.h.shows("Driver"));
    QVERIFY(app.waitForRows({"9:25  3/7/2024 - 1000 y", "9:12  3/7/2024 - 212 m",
                             "9:20  3/7/2024 - 150.5 y", "9:10  3/7/2024 - 98 m"}));
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    QVERIFY(!app.h.shows("Delete"));

    app.tapRowLabelled("9:10  3/7/2024 - 98 m");
    QVERIFY(app.h.shows("Delete"));
    app.h.snap("shots-selected");
    app.tap("Delete");
    QVERIFY(app.waitForRows(
        {"9:25  3/7/2024 - 1000 y", "9:12  3/7/2024 - 212 m", "9:20  3/7/2024 - 150.5 y"}));
    QCOMPARE(app.shotDistances("Driver"), (QStringList{"212", "150.5", "1000"}));
    QCOMPARE(app.shotDistances("Wedge"), QStringList{"80"});

    // Back leads to the opener; the bag's own "Back" then re-opens the bag.
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);

    // A new club's shot list: blank title, no rows.
    app.tap("New");
    app.waitForEditor({"", "", ""});
    app.tap("View All Shots with this Club");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    app.h.settle(100);
    QVERIFY(!app.h.list());
    QVERIFY(!app.h.shows("Driver"));
}

// Every way into the bag and the shot list goes back where it came from.
void GolfBagTest::waysBack() {
    App app;
    app.addClub("Driver", "230");
    app.addShot("Driver", 200, "m");
    QSignalSpy requested(app.h.root(), &StateMachine::stateRequested);

    // From the distance screen's empty-bag link.
    app.h.root()->currentState = DISTANCES_STATE;
    app.h.open(GOLFBAG_STATE);
    requested.clear();
    app.tap("Back");
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toInt(), DISTANCES_STATE);

    // From the settings.
    app.h.open(SETTINGS_STATE);
    app.tap("Configure Clubs in GolfBag");
    app.tap("Back");
    QCOMPARE(app.h.screen(), SETTINGS_STATE);

    // The editor's help and its shot list both come back to the editor, with the stored
    // values; the bag's "Back" afterwards leads to the editor too.
    app.h.open(GOLFBAG_STATE);
    app.tapRowLabelled("Driver ^ Acme X1 -- 230 m");
    app.tap("Edit");
    app.waitForEditor({"Driver", "X1", "Acme"});
    app.h.retype(app.h.inputs()[1], "Typed");
    Stage::Button* help = nullptr;
    for (Stage::Button* b : app.h.buttons())
        if (b->label().isEmpty() && b->scenePos().y() > 100 && b->scenePos().y() < 200) help = b;
    QVERIFY(help);
    app.h.tap(help->mapToScene(help->boundingRect().center()));
    app.h.settle();
    QCOMPARE(app.h.screen(), HELP_STATE);
    QVERIFY(app.h.showsContaining("DEFINE CLUBS"));
    app.tap("Back");
    app.waitForEditor({"Driver", "X1", "Acme"});
    app.tap("View All Shots with this Club");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    QVERIFY(app.waitForRows({"10:05  3/7/2024 - 200 m"}));
    app.tap("Back");
    app.waitForEditor({"Driver", "X1", "Acme"});
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.tap("Back");
    QCOMPARE(app.h.screen(), CLUBS_NEW_STATE);

    // From the club statistics: "All Shots" and back.
    app.h.open(STATS_DISTANCES_STATE);
    app.tapRowLabelled("Driver");
    app.tap("All Shots");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    QCOMPARE(app.h.root()->currentState, STATS_DISTANCES_STATE);
    app.tap("Back");
    QCOMPARE(app.h.screen(), STATS_DISTANCES_STATE);

    // The main menu bar leaves the bag whatever the slot holds.
    app.h.open(GOLFBAG_STATE);
    QVERIFY(app.h.tapMenu("Rounds"));
    app.h.settle();
    QCOMPARE(app.h.screen(), MAIN_MENU_STATE);
}

// The clubs in the bag's order; a club's longest and average shot in the unit shown,
// shots stored in metres and in yards turned into it first.
void GolfBagTest::clubStatistics() {
    App app;
    app.addClub("Wedge", "90");
    app.addClub("5 Iron", "150");
    app.addClub("Hybrid", "100");
    app.addShot("5 Iron", 150, "y");
    app.addShot("5 Iron", 140, "m");
    app.addShot("Hybrid", 100, "m");
    app.addShot("Hybrid", "101", "m"); // restored as text
    app.addShot("Hybrid", 101, "m");
    app.h.root()->currentRound.numberOfPlayers = 1;
    app.h.open(STATS_DISTANCES_STATE);
    QVERIFY(app.waitForRows({"5 Iron", "Hybrid", "Wedge"}));
    QVERIFY(app.h.shows("Statistics") && app.h.shows("Longest Shot") &&
            app.h.shows("Average Distance"));
    QVERIFY(!app.h.shows("Games"));
    QCOMPARE(app.h.texts().count("---"), 2);
    QVERIFY(!app.h.shows("All Shots"));

    auto figures = [&] {
        const QStringList texts = app.h.texts();
        const qsizetype longest = texts.indexOf("Longest Shot");
        const qsizetype average = texts.indexOf("Average Distance");
        return QStringList{texts.value(longest + 1), texts.value(average + 1)};
    };
    app.tapRowLabelled("5 Iron");
    QCOMPARE(app.h.root()->currentClub, QString("5 Iron"));
    QVERIFY2(app.h.waitFor([&] {
        return figures() == QStringList{"140", "138"};
    }),
             qPrintable(figures().join('|')));
    QVERIFY(app.h.shows("All Shots"));
    app.h.snap("stats-metres");

    app.tapRowLabelled("Hybrid");
    QVERIFY(app.h.waitFor([&] { return figures() == QStringList{"101", "100"}; }));
    app.tapRowLabelled("Wedge");
    QVERIFY(app.h.waitFor([&] { return figures() == QStringList{"---", "---"}; }));
    QVERIFY(!app.h.shows("All Shots"));

    // Two choices in a row end with the figures of the latest.
    Toolkit::IconList* list = app.h.list();
    QVERIFY(app.h.tapRow(list, 0));
    QVERIFY(app.h.tapRow(list, 1));
    app.h.settle(100);
    QCOMPARE(figures(), (QStringList{"101", "100"}));
    QCOMPARE(app.h.root()->currentClub, QString("Hybrid"));

    // In yards, with two players.
    app.h.root()->storeUnit(false);
    app.h.root()->currentRound.numberOfPlayers = 2;
    app.h.open(STATS_DISTANCES_STATE);
    QVERIFY(app.h.shows("Games"));
    app.tapRowLabelled("5 Iron");
    QVERIFY2(app.h.waitFor([&] {
        return figures() == QStringList{"153", "151"};
    }),
             qPrintable(figures().join('|')));
    app.h.snap("stats-yards");

    // "Games", "Back" and "Stats" lead to the round's other screens.
    QSignalSpy requested(app.h.root(), &StateMachine::stateRequested);
    app.tap("Games");
    app.h.open(STATS_DISTANCES_STATE);
    app.tap("Back");
    app.h.open(STATS_DISTANCES_STATE);
    QVERIFY(app.h.tapMenu("Stats"));
    app.h.open(STATS_DISTANCES_STATE);
    QVERIFY(app.h.tapMenu("GPS"));
    QList<int> codes;
    for (const QList<QVariant>& call : requested)
        if (call.first().toInt() != STATS_DISTANCES_STATE) codes << call.first().toInt();
    QCOMPARE(codes, (QList<int>{GAMES_STATE, STATISTICS_STATE, STATISTICS_STATE, DISTANCES_STATE}));
}

// An empty bag offers the golf bag, whose "Back" returns; a failed shot query leaves no
// figures of another club on show.
void GolfBagTest::clubStatisticsEmptyBagAndFailure() {
    App app;
    app.h.open(STATS_DISTANCES_STATE);
    QVERIFY(app.h.waitFor([&] { return app.h.shows("Configure Clubs in GolfBag"); }));
    QVERIFY(!app.h.shows("Longest Shot") && !app.h.shows("---") && !app.h.shows("All Shots"));
    QVERIFY(!app.h.list());
    // A single choice button: its foot 120 above the foot of the stage.
    QCOMPARE(app.h.button("Configure Clubs in GolfBag")->sceneBoundingRect().bottom(), 960.0 - 120);
    app.h.snap("stats-empty");
    app.tap("Configure Clubs in GolfBag");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.tap("Back");
    QCOMPARE(app.h.screen(), STATS_DISTANCES_STATE);

    app.addClub("Driver", "230");
    app.addClub("Wedge", "90");
    app.addShot("Driver", 200, "m");
    app.h.open(STATS_DISTANCES_STATE);
    app.tapRowLabelled("Driver");
    QVERIFY(app.h.waitFor([&] { return app.h.shows("200") && app.h.shows("All Shots"); }));
    app.h.query("DROP TABLE shotTrackingTable");
    app.h.clearLog();
    app.tapRowLabelled("Wedge");
    QVERIFY(app.h.waitFor(
        [&] { return app.h.log().contains("Shot Tracking load from database failed"); }));
    QVERIFY(app.h.log().filter("Error message:").size() == 1);
    QVERIFY(app.h.log().filter("Details:").size() == 1);
    QVERIFY(!app.h.shows("200"));
    QVERIFY(!app.h.shows("All Shots"));
    QCOMPARE(app.h.texts().count("---"), 2);
}

// A failed delete leaves the club or the shot and the screen as they are, its "Delete"
// no longer answers and a new choice brings a fresh bar; a failed list query shows no
// list, and the screen's own buttons still work.
void GolfBagTest::failedDeletesAndQueries() {
    App app;
    app.addClub("Wedge", "90");
    app.addClub("Driver", "230");
    app.addShot("Driver", 212, "m", "9:12  3/7/2024");
    app.h.query("CREATE TRIGGER keepClubs BEFORE DELETE ON clubsTable "
                "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    app.h.query("CREATE TRIGGER keepShots BEFORE DELETE ON shotTrackingTable "
                "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    app.h.open(GOLFBAG_STATE);
    const QStringList bag = {"Driver ^ Acme X1 -- 230 m", "Wedge ^ Acme X1 -- 90 m"};
    QVERIFY(app.waitForRows(bag));
    app.tapRowLabelled("Wedge ^ Acme X1 -- 90 m");
    int done = app.h.statementsDone();
    app.tap("Delete");
    QVERIFY(app.h.waitForStatements(done + 1));
    app.h.settle(100);
    QCOMPARE(app.h.rows(), bag);
    QCOMPARE(app.clubs().size(), 2);
    done = app.h.statementsDone();
    app.tap("Delete"); // the same bar again: nothing more is tried
    app.h.settle(100);
    QCOMPARE(app.h.statementsDone(), done);
    app.tapRowLabelled("Driver ^ Acme X1 -- 230 m");
    app.tap("View Shots");
    QCOMPARE(app.h.screen(), SHOT_LIST_STATE);
    QVERIFY(app.waitForRows({"9:12  3/7/2024 - 212 m"}));
    app.tapRowLabelled("9:12  3/7/2024 - 212 m");
    done = app.h.statementsDone();
    app.tap("Delete");
    QVERIFY(app.h.waitForStatements(done + 1));
    app.h.settle(100);
    QCOMPARE(app.h.rows(), QStringList{"9:12  3/7/2024 - 212 m"});
    QCOMPARE(app.shotDistances("Driver"), QStringList{"212"});
    done = app.h.statementsDone();
    app.tap("Delete");
    app.h.settle(100);
    QCOMPARE(app.h.statementsDone(), done);

    // The lists cannot be read: no list and no message, "Back" and "New" still work.
    app.h.query("DROP TABLE shotTrackingTable");
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    QVERIFY(app.waitForRows(bag));
    app.tapRowLabelled("Driver ^ Acme X1 -- 230 m");
    app.tap("View Shots");
    app.h.settle(200);
    QVERIFY(!app.h.list());
    app.tap("Back");
    QCOMPARE(app.h.screen(), GOLFBAG_STATE);
    app.h.query("DROP TABLE clubsTable");
    app.h.open(GOLFBAG_STATE);
    app.h.settle(200);
    QVERIFY(!app.h.list());
    app.tap("New");
    QCOMPARE(app.h.screen(), CLUBS_NEW_STATE);
}

QTEST_MAIN(GolfBagTest)
#include "tst_golfbag.moc"
