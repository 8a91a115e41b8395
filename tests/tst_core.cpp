#include "Harness.h"

#include "app/ScreenTable.h"
#include "core/Assets.h"
#include "core/Background.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "core/UserSettings.h"
#include "objects/RoundData.h"
#include "platform/SettingsStore.h"
#include "platform/StageView.h"
#include "platform/Storage.h"
#include "platform/Toolkit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace GameConstants;

namespace {

// A bare screen for the screen-machine tests.
class ProbeScreen : public Screen {
public:
    explicit ProbeScreen(StateMachine* root) : Screen(root) {}
    // Puts a single button on the screen whose handler replaces this very screen with a new one of
    // the same kind, then goes on using its own members.
    void init() override {
        button =
            new Stage::Button(Assets::tarvik.get("btn_top_bar_black"), "Go", 24, 0xFFFFFF, layer());
        QObject::connect(button, &Stage::Button::triggered, this, [this] {
            // The button is silenced before the change, so the screen being left cannot act on
            // another tap.
            button->stopListening();
            // Asks for the code this screen is registered under. The lines after it work only if
            // the screen is kept alive until the handler returns.
            state->changeState(900);
            // The handler goes on after the change, on the destroyed screen.
            touchedAfterChange = button->label() + QStringLiteral(" done");
            ++taps;
        });
    }
    Stage::Button* button = nullptr;
    QString touchedAfterChange;
    int taps = 0;
};

// ProbeScreen::init() writes the same number out, so the two must be changed together.
const int PROBE = 900;

// The app itself on its own data folder, with the portal and the API pointed nowhere.
void startApp(QProcess& app, const QString& data, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* endpoint :
         {"TARVIK_PORTAL_USERS_URL", "TARVIK_PORTAL_WEB_URL", "TARVIK_API_URL"})
        env.insert(endpoint, "http://127.0.0.1:9");
    app.setProcessEnvironment(env);
    app.start(TARVIK_APP_BINARY, arguments);
}

// Compared with the whole text of a field, so it must match the message word for word.
const QString RECREATED =
    QStringLiteral("The local data could not be found; a new empty store was created.");

// The shown text that contains the part reads as black on light: a strip of the stage
// just above it, inside the card, is light whatever the picture behind, and the text
// keeps inside the stage.
bool readsOnLightCard(Harness& h, const QString& part) {
    // If several fields contain the part, the last one found is used; if none does, the answer is
    // false.
    Stage::TextField* field = nullptr;
    for (Stage::TextField* t : h.textFields())
        if (t->text().contains(part)) field = t;
    if (!field) return false;
    const QRectF box = field->sceneBoundingRect();
    if (box.left() < 0 || box.right() > STAGE_WIDTH) return false;
    const QImage stage = h.grab();
    // Looks at one pixel in every 8, 4 above the text: a box from x 40 to 600 gives 70 samples. A
    // single one darker than 200 of 255 is enough to fail, so a card narrower than the text is
    // noticed.
    for (qreal x = box.left(); x < box.right(); x += 8) {
        const QColor c = stage.pixelColor(QPoint(int(x), int(box.top()) - 4));
        if (c.lightness() < 200) return false;
    }
    return true;
}

// Starts an app whose first screen is the rounds menu, with one course row stored.
void startWithOneCourse(Harness& h) {
    // The name is stored before the start, because that is when the first screen is chosen; with a
    // name it is the rounds menu.
    SettingsStore().setText("userName", "4712345678");
    h.start();
    QVERIFY(h.waitForDatabase());
    // The callback writes to this local flag, so the function must not return before the statement
    // has answered.
    bool done = false;
    h.root()->conn.execute("REPLACE INTO courses (name, data) VALUES (?, ?)",
                           {"Heath Links", "kept"}, [&](const SqlResult&) { done = true; });
    QVERIFY(h.waitFor([&] { return done; }));
    // Stopped here so that the caller can lock the file or take away its permissions before the
    // next start.
    h.stop();
}

// Joins the rows as "Heath Links=kept", so one comparison shows both a changed value and a lost or
// added row. The tests call it after the app has been stopped.
QString storedCourses(Harness& h) {
    QStringList rows;
    for (const QVariantMap& row : h.query("SELECT name, data FROM courses"))
        rows << row.value("name").toString() + "=" + row.value("data").toString();
    return rows.join(",");
}

QStringList columns(Harness& h, const QString& table) {
    QStringList out;
    for (const QVariantMap& row : h.query(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        out << row.value("name").toString() + " " + row.value("type").toString() +
                   (row.value("pk").toInt() ? " PK" : "");
    return out;
}

} // namespace

class CoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The table of screens is shared by all apps of this process, so the probe is added once
        // and then available to every later start.
        static bool added = false;
        if (!added) {
            StateMachine::addScreenForTesting(
                PROBE, [](StateMachine* r) { return std::make_shared<ProbeScreen>(r); });
            added = true;
        }
    }

    // The stage of 640 by 960 is scaled until it fits the window and then centred, so the expected
    // rectangle leaves equal margins on two sides.
    void viewport_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QRectF>("expected");
        // The width decides: 1080 / 640 = 1.6875, less than 1920 / 960 = 2. The height becomes 960
        // x 1.6875 = 1620, and half of the 300 left over is 150.
        QTest::newRow("1080x1920") << QSizeF(1080, 1920) << QRectF(0, 150, 1080, 1620);
        QTest::newRow("640x960") << QSizeF(640, 960) << QRectF(0, 0, 640, 960);
        // Here the height decides: 1080 / 960 = 1.125 makes the stage 720 wide, and (1920 - 720) /
        // 2 = 600.
        QTest::newRow("wide 1920x1080") << QSizeF(1920, 1080) << QRectF(600, 0, 720, 1080);
        QTest::newRow("320x480") << QSizeF(320, 480) << QRectF(0, 0, 320, 480);
        // The scale is 750 / 640 = 1.171875 and the height 1125. The remaining 209 are halved to
        // 104.5, which must not be rounded.
        QTest::newRow("750x1334") << QSizeF(750, 1334) << QRectF(0, 104.5, 750, 1125);
    }
    void viewport() {
        QFETCH(QSizeF, screen);
        QFETCH(QRectF, expected);
        const QSizeF stage(STAGE_WIDTH, STAGE_HEIGHT);
        QCOMPARE(StageView::viewportFor(screen, stage), expected);
        QCOMPARE(StageView::scaleFor(QSizeF(1080, 1920), stage), 1.6875);
    }

    // Runs first, while no picture has been rendered in this process yet.
    void startCoversTheStageThenRendersOnlyWhatTheFirstScreenShows() {
        QTemporaryDir storage;
        // The folder has to be set before the app is made, because the app reads its settings from
        // there while it is built.
        Storage::setDirectory(storage.path());
        // Built without the Harness, so that the state between show() and the first drawn frame
        // can be looked at.
        Tarvik app(screenTable());
        app.resize(1080, 1920);
        app.show();
        // The first screen is built while the launch picture still covers the stage.
        QCOMPARE(app.root()->currentScreenCode(), LOGIN_STATE);
        QVERIFY(!app.isReady());
        QVERIFY(app.launchPicture() && app.launchPicture()->isVisible());
        // The launch picture covers the same rectangle as the stage, the one worked out in the
        // first row of viewport_data.
        QCOMPARE(QRectF(app.launchPicture()->geometry()), QRectF(0, 150, 1080, 1620));
        QVERIFY(QTest::qWaitFor([&] { return app.isReady(); }));
        QVERIFY(!app.launchPicture());

        // The first frame draws the background as it stands; its rendering follows.
        QVERIFY(QTest::qWaitFor([] { return Assets::bg_blankTexture.isRendered(); }));
        QVERIFY(Assets::tarvik.get("top_bar_black").isRendered());
        // These pictures belong to screens not opened yet. If one is rendered here, the start does
        // work that nobody can see.
        for (const Texture* unused :
             {&Assets::bg_mainmenuTexture, &Assets::bg_whiteTexture, &Assets::bg_scorecardTexture,
              &Assets::bg_skinsTexture, &Assets::bg_statssummaryTexture, &Assets::greenTexture})
            QVERIFY(!unused->isRendered());
        // Catches pictures the list above does not name, since it counts every one rendered so far
        // in the process.
        QVERIFY2(Assets::renderCount() < 10, qPrintable(QString::number(Assets::renderCount())));
    }

    // In a window wider than 2:3 a list drawn at its scale reaches past the stage: that
    // part is neither shown in the margin nor reached by a tap there.
    void wideWindowShowsNothingPastTheStage() {
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        h.addPlayer({"Ann Lee", "Ann", "Lee"});
        h.open(PLAYERS_STATE);
        QVERIFY(h.waitForList());
        // The scale is the smaller of 1200 / 640 and 960 / 960, so 1, and the margin is (1200 -
        // 640) / 2 = 280.
        h.app()->resize(1200, 960); // the stage at x 280 to 920, scale 1
        QTest::qWait(50);
        QCOMPARE(h.app()->view()->stageToView(QPointF(0, 0)), QPoint(280, 0));
        const QImage window = h.app()->grab().toImage();
        // Counts the pixels brighter than 8 of 255 in the right margin, taking every third one.
        // The span from 110 to 850 is the height in which a list row could stick out.
        int lit = 0;
        for (int y = 110; y < 850; y += 3)
            for (int x = 922; x < 1200; x += 3)
                lit += qGray(window.pixel(x, y)) > 8;
        QCOMPARE(lit, 0);
        // The row's far end, past the stage's right edge.
        h.tap(QPointF(700, 150));
        // Stage x 700 is past the edge at 640, which is window x 980, so the tap lands in the
        // margin.
        QVERIFY(h.list()->selectedRows().isEmpty());
        // Same height as the tap before, but inside the stage. That it selects row 0 shows the
        // first tap failed because of its x alone.
        h.tap(QPointF(300, 150));
        QCOMPARE(h.list()->selectedRows(), QList<int>{0});
    }

    // A returning user's rounds menu is drawn once, with its rows, when they come at once;
    // when another program holds the file, the menu is drawn without them after a moment
    // (the open tries again every half second) and the rows follow once it lets go.
    void firstScreenWaitsBrieflyForItsRows_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("rows at once") << false;
        QTest::newRow("file held by another program") << true;
    }
    void firstScreenWaitsBrieflyForItsRows() {
        QFETCH(bool, locked);
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        for (const char* key : {"r1", "r2", "r3"})
            QVERIFY(h.exec(QStringLiteral("INSERT INTO rounds (roundkey, date, course) VALUES "
                                          "(?, '2026-06-01', 'Oak Hill')"),
                           {QString::fromLatin1(key)}));
        h.stop();
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        other.setDatabaseName(QDir(h.storage()).filePath("Tarvik.db"));
        QVERIFY(other.open());
        if (locked) QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));

        Tarvik app(screenTable());
        QCOMPARE(app.root()->currentScreenCode(), int(MAIN_MENU_STATE));
        const auto rowsShown = [&app] {
            for (QGraphicsItem* item : app.scene()->items())
                if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                    if (auto* list = qobject_cast<Toolkit::IconList*>(proxy->widget()))
                        return list->count();
            return 0;
        };
        QList<int> frames; // the rows each frame drew
        QElapsedTimer clock;
        qint64 firstFrameMs = -1;
        connect(app.view(), &StageView::frameDrawn, &app, [&] {
            if (frames.isEmpty()) firstFrameMs = clock.elapsed();
            frames.append(rowsShown());
        });
        clock.start();
        app.resize(640, 960);
        app.show();
        if (locked) {
            QVERIFY(QTest::qWaitFor([&] { return !frames.isEmpty(); }, 400));
            QCOMPARE(frames.first(), 0);
            QVERIFY2(firstFrameMs < 300, qPrintable(QString::number(firstFrameMs)));
            QVERIFY(QSqlQuery(other).exec("ROLLBACK"));
        }
        QVERIFY(QTest::qWaitFor([&] { return !frames.isEmpty() && frames.last() == 3; }, 5000));
        if (!locked) QCOMPARE(frames.first(), 3);
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }

    // The switch the start-up bench relies on: the whole process ends, with 0, once the
    // first screen has been drawn.
    void quitsAfterTheFirstFrameWhenAsked() {
        QTemporaryDir data;
        QProcess app;
        startApp(app, data.path(), {"--quit-after-first-frame"});
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // It really started: the first start wrote its settings.
        QSettings ini(data.filePath("Tarvik/settings.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value("GPSUpdateInterval").toString(), QString("1"));
    }

    // The first start's settings are written whole beside its first screen, by another
    // thread than the event loop's: they reach the file while that thread never turns.
    // The first-start mark waits for the tables.
    void firstStartWritesItsSettingsOffTheEventLoop() {
        Harness h; // the storage folder
        const QString path = QDir(h.storage()).filePath("settings.ini");
        Tarvik app(screenTable());
        QCOMPARE(app.root()->currentScreenCode(), int(LOGIN_STATE));
        QElapsedTimer waited;
        waited.start();
        while (!QSettings(path, QSettings::IniFormat).contains("GPSUpdateInterval") &&
               waited.elapsed() < 5000)
            QThread::msleep(5);
        QVERIFY(QSettings(path, QSettings::IniFormat).contains("GPSUpdateInterval"));
        QVERIFY(UserSettings::defaultsPending()); // its outcome is taken after the first frame
        app.resize(640, 960);
        app.show();
        QVERIFY(QTest::qWaitFor(
            [&] { return !UserSettings::defaultsPending() && app.root()->isDatabaseReady(); },
            5000));
        QSettings ini(path, QSettings::IniFormat);
        QStringList values;
        for (const char* key :
             {"firsTimeStart", "GPSUpdateInterval", "blackout", "unit", "livescore"})
            values << ini.value(key).toString();
        QCOMPARE(values, (QStringList{"false", "1", "false", "true", "true"}));
    }

    // A first start that ends at any moment leaves a first start to do again or a whole
    // store: the next start never finds its data gone, and has the five tables and the
    // first-start mark. SIGTERM and SIGINT end the app as a closed window does, with 0
    // (what its end saves is checked on a round played in tst_score_durability).
    void firstStartEndedEarlyLeavesNoHalfStore_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("before the database opened") << "unopened";
        QTest::newRow("once the database opened") << "opened";
        QTest::newRow("right after the first frame") << "first frame";
        QTest::newRow("SIGTERM once its settings are written") << "sigterm";
        QTest::newRow("SIGINT after the first frame, the log's reader ended too")
            << "sigint, log reader ended";
    }
    void firstStartEndedEarlyLeavesNoHalfStore() {
        QFETCH(QString, end);
        QTemporaryDir data;
        const QString storage = QDir(data.path()).filePath("Tarvik");
        const QString settings = QDir(storage).filePath("settings.ini");
        if (end == "unopened" || end == "opened") {
            Storage::setDirectory(storage);
            Tarvik app(screenTable());
            if (end == "opened")
                QVERIFY(QTest::qWaitFor([&] { return app.root()->conn.isOpen(); }, 5000));
        } else {
            QProcess app;
            // Ctrl+C also ends a program that reads the log through a pipe (`| tee`): the
            // log written during the end must not end the app before its saves.
            QProcess logReader;
            if (end.endsWith("log reader ended")) {
                app.setProcessChannelMode(QProcess::MergedChannels);
                app.setStandardOutputProcess(&logReader);
                logReader.setStandardOutputFile(QProcess::nullDevice());
                logReader.start("cat", {});
            }
            startApp(app, data.path(),
                     end == "first frame" ? QStringList{"--quit-after-first-frame"}
                                          : QStringList{});
            if (end.startsWith("sig")) {
                // The signals are taken in from the start on, before the first start's
                // settings are written; the reader ends once the tables stand (the log is
                // quiet then).
                const QStringList keys = end == "sigterm"
                                             ? QStringList{"GPSUpdateInterval"}
                                             : QStringList{"GPSUpdateInterval", "firsTimeStart"};
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        const QSettings ini(settings, QSettings::IniFormat);
                        return std::all_of(keys.begin(), keys.end(),
                                           [&](const QString& key) { return ini.contains(key); });
                    },
                    60000));
                if (logReader.state() != QProcess::NotRunning) {
                    logReader.kill();
                    QVERIFY(logReader.waitForFinished());
                }
                ::kill(pid_t(app.processId()), end == "sigterm" ? SIGTERM : SIGINT);
            }
            QVERIFY(app.waitForFinished(60000));
            QCOMPARE(app.exitStatus(), QProcess::NormalExit);
            QCOMPARE(app.exitCode(), 0);
        }
        Harness h(storage);
        const QString tables = QStringLiteral(
            "SELECT count(*) AS made FROM sqlite_master WHERE type = 'table' AND name NOT "
            "LIKE 'sqlite_%'");
        if (QSettings(settings, QSettings::IniFormat).contains("firsTimeStart")) {
            QVERIFY(QFile::exists(QDir(storage).filePath("Tarvik.db")));
            QCOMPARE(h.query(tables).value(0).value("made").toInt(), 5);
        }
        h.start();
        QVERIFY(h.waitForDatabase());
        h.settle();
        QVERIFY(!h.showsContaining(RECREATED));
        QCOMPARE(h.query(tables).value(0).value("made").toInt(), 5);
        QVERIFY(QSettings(settings, QSettings::IniFormat).contains("firsTimeStart"));
    }

    void firstStartCreatesDatabaseAndDefaults() {
        Harness h;
        QList<int> requested;
        h.start();
        QVERIFY(h.waitForDatabase());
        h.settle();
        QVERIFY(QFile::exists(QDir(h.storage()).filePath("Tarvik.db")));
        QSettings ini(QDir(h.storage()).filePath("settings.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value("firsTimeStart").toString(), QString("false"));
        QCOMPARE(ini.value("GPSUpdateInterval").toString(), QString("1"));
        QCOMPARE(ini.value("blackout").toString(), QString("false"));
        QCOMPARE(ini.value("unit").toString(), QString("true"));
        QCOMPARE(ini.value("livescore").toString(), QString("true"));
        // The user name gets no default. Its absence is what leads to the login screen.
        QVERIFY(!ini.contains("userName"));
        // A stored unit of "true" means metres, so the factor is 1 and the label "m".
        QCOMPARE(h.root()->unit, 1.0);
        QCOMPARE(h.root()->unitLabel, QString("m"));
        QVERIFY(h.root()->livescore);
        QVERIFY(!h.root()->blackout);

        // Exactly the five tables, with their columns.
        QStringList tables;
        // SQLite's own tables are left out, among them sqlite_sequence, which it creates for
        // AUTOINCREMENT.
        for (const auto& row : h.query("SELECT name FROM sqlite_master WHERE type='table' AND "
                                       "name NOT LIKE 'sqlite_%' ORDER BY name"))
            tables << row.value("name").toString();
        QCOMPARE(tables, (QStringList{"clubsTable", "courses", "playersTable", "rounds",
                                      "shotTrackingTable"}));
        // The order of columns is part of the check, because rows are also inserted by position
        // without naming the columns.
        QCOMPARE(columns(h, "playersTable"),
                 (QStringList{"name TEXT PK", "firstName TEXT", "lastName TEXT", "gender TEXT",
                              "email TEXT", "phone TEXT", "hcp TEXT"}));
        QCOMPARE(columns(h, "courses"), (QStringList{"name TEXT PK", "data TEXT"}));
        QCOMPARE(columns(h, "rounds"), (QStringList{"roundkey TEXT PK", "date TEXT", "course TEXT",
                                                    "players TEXT", "data TEXT"}));
        QCOMPARE(
            columns(h, "clubsTable"),
            (QStringList{"club TEXT PK", "model TEXT", "firstName TEXT", "lastName TEXT",
                         "manufacturer TEXT", "distance TEXT", "average TEXT", "longest TEXT"}));
        const QStringList shots = columns(h, "shotTrackingTable");
        QCOMPARE(shots.size(), 16);
        QCOMPARE(shots.first(), QString("id INTEGER PK"));
        QCOMPARE(
            shots.mid(1),
            (QStringList{"timestamp TEXT", "roundkey TEXT", "course TEXT", "hole INTEGER",
                         "club TEXT", "model TEXT", "manufacturer TEXT", "startTrackingLat TEXT",
                         "startTrackingLon TEXT", "stopTrackingLat TEXT", "stopTrackingLon TEXT",
                         "distance INTEGER", "fairway TEXT", "unit TEXT", "comment TEXT"}));
        // The column list does not tell whether a key is AUTOINCREMENT, so the stored CREATE
        // statement is read. With it, SQLite does not give the id of a deleted stroke to a new
        // one.
        const auto seq = h.query("SELECT sql FROM sqlite_master WHERE name='shotTrackingTable'");
        QVERIFY(seq.first().value("sql").toString().contains("AUTOINCREMENT"));
        QVERIFY(h.log().contains("Shot Tracking Table Created successfully"));
        Q_UNUSED(requested);
    }

    void firstScreenFollowsUserName_data() {
        // A marker is needed for a missing name, because an empty one is a case of its own in the
        // next row.
        QTest::addColumn<QString>("userName"); // "<absent>" for none
        QTest::addColumn<int>("expected");
        QTest::newRow("absent") << "<absent>" << LOGIN_STATE;
        QTest::newRow("empty after failed login") << "" << LOGIN_STATE;
        QTest::newRow("short name") << "4" << MAIN_MENU_STATE;
        QTest::newRow("number") << "4712345678" << MAIN_MENU_STATE;
    }
    void firstScreenFollowsUserName() {
        QFETCH(QString, userName);
        QFETCH(int, expected);
        Harness h;
        // The first start writes the settings file. The name goes in between the two starts, so
        // the second one meets it as a later start would.
        h.start(); // first start
        h.stop();
        if (userName != "<absent>") SettingsStore().setText("userName", userName);
        QList<int> requested;
        // Watch the very first request of the next start.
        h.start();
        QVERIFY(h.root());
        QCOMPARE(h.screen(), expected);
    }

    void laterStartDerivesSharedState_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("livescore");
        QTest::addColumn<QString>("blackout");
        QTest::addColumn<double>("expectUnit");
        QTest::addColumn<QString>("expectLabel");
        QTest::addColumn<bool>("expectLivescore");
        QTest::addColumn<bool>("expectBlackout");
        QTest::newRow("yards, off, on") << "false"
                                        << "false"
                                        << "true" << YARD << "y" << false << true;
        QTest::newRow("metres") << "true"
                                << "true"
                                << "false" << 1.0 << "m" << true << false;
        QTest::newRow("all absent") << ""
                                    << ""
                                    << "" << 1.0 << "m" << true << false;
        QTest::newRow("odd values") << "0"
                                    << "no"
                                    << "1" << 1.0 << "m" << true << false;
    }
    void laterStartDerivesSharedState() {
        QFETCH(QString, unit);
        QFETCH(QString, livescore);
        QFETCH(QString, blackout);
        Harness h;
        h.start();
        QVERIFY(h.waitForDatabase()); // a whole first start, so the next one is a later start
        h.stop();
        {
            QSettings ini(QDir(h.storage()).filePath("settings.ini"), QSettings::IniFormat);
            const QList<QPair<QString, QString>> values{
                {"unit", unit}, {"livescore", livescore}, {"blackout", blackout}};
            for (const auto& [key, value] : values) {
                if (value.isEmpty())
                    ini.remove(key);
                else
                    ini.setValue(key, value);
            }
        }
        h.start();
        QTEST(h.root()->unit, "expectUnit");
        QTEST(h.root()->unitLabel, "expectLabel");
        QTEST(h.root()->livescore, "expectLivescore");
        QTEST(h.root()->blackout, "expectBlackout");
        // A later start writes none of the three back.
        QSettings ini(QDir(h.storage()).filePath("settings.ini"), QSettings::IniFormat);
        QCOMPARE(ini.contains("unit"), !unit.isEmpty());
        QCOMPARE(ini.contains("livescore"), !livescore.isEmpty());
    }

    void laterStartKeepsRows() {
        Harness h;
        h.start();
        QVERIFY(h.waitForDatabase());
        bool done = false;
        h.root()->conn.execute("REPLACE INTO courses (name, data) VALUES (?, ?)",
                               {"Heath Links", "x"}, [&](const SqlResult&) { done = true; });
        QVERIFY(h.waitFor([&] { return done; }));
        // The second start goes through the creation of the tables again, on a file that already
        // has them and a row.
        h.start();
        QVERIFY(h.waitForDatabase());
        QVERIFY(!h.root()->conn.hasFailed());
        QCOMPARE(h.query("SELECT name FROM courses").size(), 1);
        // The open's write probe leaves nothing in the log for a later checkpoint to sync.
        QCOMPARE(QFileInfo(QDir(h.storage()).filePath("Tarvik.db-wal")).size(), 0);
    }

    void heldStatementsRunAfterTheTablesInIssueOrder() {
        Harness h;
        h.start();
        h.stop();
        // The settings stay, so the app takes this for a later start, yet it finds no database and
        // has to create every table again.
        QFile::remove(QDir(h.storage()).filePath("Tarvik.db"));
        h.start(); // a later start with no file: the tables are made again
        QStringList order;
        SqlConnection& conn = h.root()->conn;
        // Confirms that the open is still pending. Otherwise the statements below would run
        // directly and say nothing about being held.
        QVERIFY(!h.root()->isDatabaseReady());
        // Issued while the open is pending: they need the last table of the chain.
        conn.execute(
            "INSERT INTO shotTrackingTable (club) VALUES (?)", {"A"},
            [&](const SqlResult&) { order << "A"; }, [&](const SqlError&) { order << "A failed"; });
        conn.execute("INSERT INTO shotTrackingTable (club) VALUES (?)", {"B"},
                     [&](const SqlResult&) { order << "B"; });
        // Sorted by id, which follows the order of insertion, so "A,B" shows that the first two
        // statements ran in the order they were issued.
        conn.execute("SELECT club FROM shotTrackingTable ORDER BY id", [&](const SqlResult& r) {
            QStringList clubs;
            for (const auto& row : r.rows.value())
                clubs << row.value("club").toString();
            order << "C:" + clubs.join(",");
        });
        // A query that finds nothing gives no row list at all instead of an empty one. Code that
        // reads the rows has to allow for that.
        conn.execute("SELECT * FROM courses",
                     [&](const SqlResult& r) { order << (r.rows ? "rows" : "no row list"); });
        QVERIFY(h.waitFor([&] { return order.size() == 4; }));
        QCOMPARE(order, (QStringList{"A", "B", "C:A,B", "no row list"}));
        const QStringList log = h.log();
        QVERIFY(log.indexOf("Shot Tracking Table Created successfully") >= 0);
        QVERIFY(!h.root()->conn.hasFailed());
    }

    void failedCreateEndsChainAndReleasesHeld() {
        Harness h;
        h.start();
        QVERIFY(h.waitForDatabase());
        h.stop();
        // An index named "courses" makes that step of the chain fail.
        h.query("DROP TABLE courses");
        // SQLite keeps tables and indexes under one set of names, so the table "courses" cannot be
        // created while an index is called that.
        h.query("CREATE INDEX courses ON playersTable(name)");
        QVERIFY(h.query("SELECT name FROM sqlite_master WHERE name='courses'").size() == 1);
        // Removes the messages of the first start, which created all the tables and would spoil
        // the check on the rounds table below.
        h.clearLog();
        h.start();
        bool ran = false;
        // Issued while the tables are being made. The players table is there, so the statement
        // must run although a later step of the chain failed.
        h.root()->conn.execute("SELECT * FROM playersTable", [&](const SqlResult&) { ran = true; });
        QVERIFY(h.waitFor([&] { return ran; }));
        QVERIFY(h.log().contains("Course table creation failed"));
        // The rounds table comes after the courses in the chain, so its message is missing once
        // the chain has stopped.
        QVERIFY(!h.log().contains("Rounds Table Created successfully"));
    }

    void failedOpenShowsMessageAndFailsStatements() {
        Harness h;
        h.start();
        h.stop();
        // A folder where the file should be: the open fails. The user is logged in, so
        // the message stands over the dark picture of the rounds menu.
        SettingsStore().setText("userName", "4712345678");
        const QString db = QDir(h.storage()).filePath("Tarvik.db");
        QFile::remove(db);
        // The folder gets the exact name of the database file, which SQLite cannot open as a
        // database.
        QDir().mkpath(db);
        h.start();
        QCOMPARE(h.screen(), MAIN_MENU_STATE);
        int failures = 0;
        // This statement is held while the open is tried. It must reach its own error handler, or
        // whoever issued it would wait for good.
        h.root()->conn.execute(
            "SELECT * FROM rounds", [](const SqlResult&) {}, [&](const SqlError&) { ++failures; });
        QVERIFY(h.waitFor([&] { return failures == 1; }));
        QVERIFY(h.showsContaining("Database Failed Error: "));
        QVERIFY(h.showsContaining(" Details: "));
        QVERIFY(readsOnLightCard(h, "Database Failed Error: "));
        // The store was not created again here, so only the failure message may appear.
        QVERIFY(!h.shows(RECREATED));
        // A statement issued later fails at once to its own handler too.
        h.root()->conn.execute(
            "SELECT 1", [](const SqlResult&) {}, [&](const SqlError&) { ++failures; });
        QVERIFY(h.waitFor([&] { return failures == 2; }));
        const QStringList log = h.log();
        // The full log is added to the message, so a failure shows what was logged instead.
        QVERIFY2(std::any_of(log.begin(), log.end(),
                             [](const QString& l) { return l.startsWith("Error message:"); }),
                 qPrintable(log.join("\n")));
        h.snap("database-failed");
    }

    void recreatedStoreIsAnnouncedOnce() {
        Harness h;
        // With a name stored, the message appears over the dark rounds menu, where it needs the
        // light card to be readable.
        SettingsStore().setText("userName", "4712345678");
        h.start();
        QVERIFY(h.waitForDatabase());
        QVERIFY(!h.shows(RECREATED)); // a first start makes the file without a word
        h.stop();
        // Only the database goes. The settings remain and show that the app has been started
        // before, which sets this apart from a first start.
        QVERIFY(QFile::remove(QDir(h.storage()).filePath("Tarvik.db")));

        h.start();
        QVERIFY(h.waitForDatabase());
        h.settle();
        QVERIFY(!h.root()->conn.hasFailed());
        // Counted and not just looked for, because the message could otherwise be put on the stage
        // twice.
        QCOMPARE(h.texts().count(RECREATED), 1);
        QVERIFY(readsOnLightCard(h, RECREATED));
        QCOMPARE(h.query("SELECT name FROM sqlite_master WHERE type='table' AND "
                         "name NOT LIKE 'sqlite_%'")
                     .size(),
                 5);
        h.snap("store-recreated");
        // It belongs to the first screen only.
        QVERIFY(h.tapMenu("Courses"));
        h.settle();
        QVERIFY(!h.shows(RECREATED));
        h.stop();

        // The file now exists again, so the third start has nothing to announce.
        h.start();
        QVERIFY(h.waitForDatabase());
        h.settle();
        QVERIFY(!h.shows(RECREATED));
    }

    // Each way a database file can refuse writes. Tests run as root in CI, and root
    // writes through file modes: the read-only open stands in for a write-protected
    // file there, and a file size limit (which binds root too) for a full disk.
    void unwritableDatabaseFailsAtOpenAndKeepsRows_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("write-protected file (read-only open)") << "read-only open";
        QTest::newRow("disk full (file size limit)") << "size limit";
        QTest::newRow("file mode 0444") << "file mode";
        QTest::newRow("folder mode 0555") << "folder mode";
    }
    void unwritableDatabaseFailsAtOpenAndKeepsRows() {
        QFETCH(QString, fixture);
        Harness h;
        // The row must exist before the file is made unwritable, as it is the proof at the end
        // that nothing was changed or lost.
        startWithOneCourse(h);
        const QString db = QDir(h.storage()).filePath("Tarvik.db");
        // Both modes and the size limit are noted before anything is changed, so that restore()
        // can put back what was there.
        const QFile::Permissions mode = QFile::permissions(db);
        const QFile::Permissions folderMode = QFile::permissions(h.storage());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Resets all four settings whichever of them the row changed; putting back an unchanged
        // one has no effect.
        const auto restore = [&] {
            SqlConnection::setReadOnlyForTesting(false);
            setrlimit(RLIMIT_FSIZE, &limit);
            QFile::setPermissions(db, mode);
            QFile::setPermissions(h.storage(), folderMode);
        };
        // Runs restore() when a failed check or a skip leaves the test early. The size limit and
        // the read-only switch hold for the whole process and would otherwise reach the tests that
        // follow.
        auto guard = qScopeGuard(restore);
        if (fixture == "read-only open") {
            SqlConnection::setReadOnlyForTesting(true);
        } else if (fixture == "size limit") {
            // The journal of any write outgrows 2 KiB; reading the file is not limited.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = limit;
            // Only the soft limit is lowered. The hard one stays, so the process may raise the
            // soft limit again afterwards without special rights.
            small.rlim_cur = 2048;
            setrlimit(RLIMIT_FSIZE, &small);
        } else {
            const QString target = fixture == "file mode" ? db : h.storage();
            // The folder keeps the owner's execute permission, because without it the file inside
            // could not be reached at all, not even for reading.
            QFile::setPermissions(
                target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                            (fixture == "file mode" ? QFile::Permissions() : QFile::ExeOwner));
            // Finds out whether the mode stops this user. For a read-only file, opening it for
            // writing is the test. In a read-only folder the file itself can still be opened, so
            // creating a second file decides.
            QFile probe(QDir(h.storage()).filePath("probe"));
            QFile file(db);
            if (file.open(QIODevice::ReadWrite) &&
                (fixture == "file mode" || probe.open(QIODevice::WriteOnly))) {
                probe.remove();
                QSKIP("This user writes through file modes (root); the read-only open row "
                      "covers the case");
            }
        }

        // startWithOneCourse has logged the creation of the tables already; the check below is
        // about this start alone.
        h.clearLog();
        h.start();
        QCOMPARE(h.screen(), MAIN_MENU_STATE);
        int failures = 0;
        // Tries to change the very row that is compared at the end, so a write that slipped
        // through would read "changed".
        h.root()->conn.execute(
            "REPLACE INTO courses (name, data) VALUES (?, ?)", {"Heath Links", "changed"},
            [](const SqlResult&) {}, [&](const SqlError&) { ++failures; });
        QVERIFY(h.waitFor([&] { return failures == 1; }));
        QVERIFY(h.root()->conn.hasFailed());
        // With the write-ahead log a full disk may already fail the first read (its index
        // file cannot be made); either way the failure message is shown.
        QVERIFY(h.showsContaining("Database Failed Error: "));
        QVERIFY(readsOnLightCard(h, "Database Failed Error: "));
        // The start must notice the problem when it opens the file, before it gets to the first
        // table.
        QVERIFY(!h.log().contains("Players table created sucessfully"));
        h.stop();
        // Rights and limits are put back before the file is read again. The guard is then
        // dismissed, as its work is done.
        restore();
        guard.dismiss();
        QCOMPARE(storedCourses(h), QString("Heath Links=kept"));
        // A journal left behind would mean a write was begun and not finished.
        QVERIFY(!QFile::exists(db + "-journal"));
    }

    // Another program holds the write lock while the app starts: the open is tried again
    // meanwhile, with the first screen drawn and usable.
    void lockAtStartIsWaitedOut_data() {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("opens");
        // The first hold ends while the app is still trying, the second outlasts all its tries.
        QTest::newRow("released after a second") << 1000 << true;
        QTest::newRow("held past the retries") << 8000 << false;
    }
    void lockAtStartIsWaitedOut() {
        QFETCH(int, holdMs);
        QFETCH(bool, opens);
        Harness h;
        startWithOneCourse(h);
        {
            // A second connection in the same process is enough, because SQLite locks connections
            // against each other. It has a name of its own, so it does not replace the default
            // connection.
            QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
            locker.setDatabaseName(QDir(h.storage()).filePath("Tarvik.db"));
            QVERIFY(locker.open());
            QSqlQuery lock(locker);
            // Holds the write lock until the ROLLBACK, which comes from the timer or, if that has
            // not fired, from the end of the block.
            QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
            QTimer release;
            release.setSingleShot(true);
            QObject::connect(&release, &QTimer::timeout, [&lock] { lock.exec("ROLLBACK"); });
            release.start(holdMs);

            QElapsedTimer clock;
            clock.start();
            // The event loop keeps turning while the open waits for the lock.
            qint64 lastTick = 0, longestGap = 0;
            // A timer due every 20 ms measures how long the event loop stood still. If the open
            // waited for the lock on this thread, the gap would grow with the wait and pass the
            // limit of one second.
            QTimer ticks;
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                longestGap = std::max(longestGap, clock.elapsed() - lastTick);
                lastTick = clock.elapsed();
            });
            ticks.start(20);
            h.start();
            // The first screen is ready although the database is still locked.
            QVERIFY(h.app()->isReady());
            QStringList outcome;
            // Collects either the kind of result or the error text, so one list tells which of the
            // two handlers was called, and how often.
            h.root()->conn.execute(
                "SELECT name FROM courses",
                [&](const SqlResult& r) { outcome << (r.rows ? "rows" : "none"); },
                [&](const SqlError& e) { outcome << e.details; });
            // Fifteen seconds is longer than the longest hold of eight, so both rows have time to
            // come to an end.
            QVERIFY(h.waitFor([&] { return !outcome.isEmpty(); }, 15000));
            QVERIFY(h.log().contains("The database is locked by another program; trying again"));
            QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
            if (opens) {
                QCOMPARE(outcome, QStringList{"rows"});
                QVERIFY(h.root()->isDatabaseReady());
                QVERIFY(!h.showsContaining("Database Failed Error: "));
                // An answer before the lock was released would mean that the open did not really
                // wait for it.
                QVERIFY(clock.elapsed() >= holdMs);
            } else {
                QCOMPARE(outcome, QStringList{"database is locked"});
                QVERIFY(h.showsContaining(
                    "Database Failed Error: The database is locked by another program"));
                // A few tries over a few seconds, not one and not forever.
                QVERIFY(clock.elapsed() >=
                        SqlConnection::OPEN_RETRY_INTERVAL_MS * (SqlConnection::OPEN_ATTEMPTS - 1));
                // The app gave up by itself while the lock was still held, not because it was
                // released.
                QVERIFY(clock.elapsed() < holdMs);
            }
            h.stop();
            // When the app gives up early the timer has not fired yet, so the lock is released
            // here before the connection is closed.
            if (release.isActive()) lock.exec("ROLLBACK");
            locker.close();
        }
        // Stands outside the block because Qt wants the connection and query objects gone before
        // the connection is removed.
        QSqlDatabase::removeDatabase("locker");
        QCOMPARE(storedCourses(h), QString("Heath Links=kept"));
    }

    void handlerChangingScreenThenTouchingItself() {
        Harness h;
        h.start();
        h.root()->changeState(PROBE);
        // The cast relies on the line above it: PROBE is registered with a function that makes a
        // ProbeScreen.
        auto* first = static_cast<ProbeScreen*>(h.root()->currentScreen());
        QVERIFY(first);
        auto keep = first->self<ProbeScreen>(); // to read it after it is replaced
        QVERIFY(h.tapButton("Go"));
        QCOMPARE(keep->touchedAfterChange, QString("Go done"));
        QVERIFY(!keep->isShown());
        // Asking for the code that is already shown still builds a new screen and does not reuse
        // the old one.
        QVERIFY(h.root()->currentScreen() != first);
        // The fresh screen acts once per tap; a second tap on the new one works again.
        QVERIFY(h.tapButton("Go"));
        QCOMPARE(h.screen(), PROBE);
        // Screens are rebuilt many times without rendering a single new picture.
        const int renders = Assets::renderCount();
        for (int i = 0; i < 20; ++i)
            h.root()->changeState(PROBE);
        h.settle();
        QCOMPARE(Assets::renderCount(), renders);
    }

    // Pairs a screen's background code with the picture it stands for; the names are the keys of
    // the table in the test below.
    void backgroundTable_data() {
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("texture");
        QTest::newRow("0") << 0.0 << "mainmenu";
        QTest::newRow("white") << 16777215.0 << "white";
        QTest::newRow("17") << 17.0 << "statsgeneral";
        QTest::newRow("18") << 18.0 << "statsscore";
        QTest::newRow("19") << 19.0 << "statsputts";
        QTest::newRow("26") << 26.0 << "scorecard";
        QTest::newRow("27") << 27.0 << "skins";
        QTest::newRow("47") << 47.0 << "summary";
        QTest::newRow("99") << 99.0 << "blank";
        // Codes without a picture of their own fall back to the blank one, whether low like 1 or
        // high like 99.
        QTest::newRow("1") << 1.0 << "blank";
        // 16777214 is one below the code for white, so only the exact value counts as white.
        QTest::newRow("0xFFFFFE") << 16777214.0 << "blank";
    }
    void backgroundTable() {
        QFETCH(double, code);
        QFETCH(QString, texture);
        // No app is started in this test, so the pictures have to be set up here before they are
        // compared.
        Assets::init();
        const QHash<QString, Texture*> textures{{"mainmenu", &Assets::bg_mainmenuTexture},
                                                {"white", &Assets::bg_whiteTexture},
                                                {"statsgeneral", &Assets::bg_statsgeneralTexture},
                                                {"statsscore", &Assets::bg_statsscoreTexture},
                                                {"statsputts", &Assets::bg_statsputtsTexture},
                                                {"scorecard", &Assets::bg_scorecardTexture},
                                                {"skins", &Assets::bg_skinsTexture},
                                                {"summary", &Assets::bg_statssummaryTexture},
                                                {"blank", &Assets::bg_blankTexture}};
        QVERIFY(Background::pictureFor(code) == *textures.value(texture));
        Background bg(code);
        // The background covers the whole stage, whichever picture it shows.
        QCOMPARE(bg.boundingRect().size(), QSizeF(640, 960));
    }

    void everyAtlasPictureIsThere() {
        Assets::init();
        // Goes through the list of names itself, so a name added there without its picture fails
        // here and is printed.
        for (const QString& name : Assets::ATLAS_NAMES) {
            QVERIFY2(!Assets::tarvik.get(name).isNull(), qPrintable(name));
        }
        QVERIFY(!Assets::greenTexture.isNull());
        // An unknown name gives a null picture and not some other one, which is what makes the
        // check above meaningful.
        QVERIFY(Assets::tarvik.get("no_such_picture").isNull());
    }
};

// Starts the Qt application the screens need and runs the slots; the moc output of the class
// follows it, as the class is declared in this source file.
QTEST_MAIN(CoreTest)
#include "tst_core.moc"
