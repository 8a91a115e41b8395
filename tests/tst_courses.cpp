// The course list and the course download, driven as a user would against the local
// portal stand-in.
#include "Harness.h"
#include "PortalStandIn.h"
#include "TestData.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Toolkit.h"
#include "states/Course_Download.h"

#include <QGraphicsProxyWidget>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
using Fault = PortalStandIn::Fault;

// The app on a fresh storage, logged in, every endpoint on the stand-in.
struct App {
    Harness h;
    App() { h.startLoggedIn(USER); }

    // The two "Search" buttons, the name's first.
    QList<Stage::Button*> searchButtons() const {
        QList<Stage::Button*> found;
        for (Stage::Button* b : h.buttons())
            if (b->label() == QLatin1String("Search")) found.append(b);
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->scenePos().y() < b->scenePos().y(); });
        return found;
    }
    void tapItem(QGraphicsItem* item) { h.tap(item->mapToScene(item->boundingRect().center())); }
    // Types into the name (0) or country (1) input and taps its "Search".
    void search(int which, const QString& text) {
        const QList<Toolkit::TextInput*> inputs = h.inputs();
        QCOMPARE(inputs.size(), 2);
        inputs.at(which)->clear();
        h.type(inputs.at(which), text);
        const QList<Stage::Button*> buttons = searchButtons();
        QCOMPARE(buttons.size(), 2);
        tapItem(buttons.at(which));
    }

    void tapRow(int row) { QVERIFY(h.tapRow(h.list(), row)); }
    Toolkit::ProgressBar* progress() const {
        const auto bars = h.widgets<Toolkit::ProgressBar>();
        return bars.isEmpty() ? nullptr : bars.last();
    }

    QList<QVariantMap> storedCourses() {
        return h.query(QStringLiteral("SELECT name, data FROM courses ORDER BY name"));
    }
    bool waitForStoredCourses(int count) {
        return h.waitFor([&] { return storedCourses().size() == count; });
    }
    PortalStandIn::Request lastRequest() { return h.portal()->requests().last(); }

    // Finds a course by name on the download screen and taps its row.
    void downloadFirstFound(int which, const QString& text) {
        search(which, text);
        QVERIFY(h.waitForList());
        tapRow(0);
    }
};

} // namespace

class TestCourses : public QObject {
    Q_OBJECT
private slots:
    void searchByNameDownloadSeeAndDelete();
    void searchByCountryFetchesThePrivateCourseAsTheUser();
    void searchReplies_data();
    void searchReplies();
    void emptySearchSendsNothing();
    void typedSeparatorsAreRefused();
    void noReplyLeavesTheScreenUsable();
    void searchWithoutAnAnswerSaysSo_data();
    void searchWithoutAnAnswerSaysSo();
    void secondSearchDropsTheFirst();
    void lateFetchAfterTheUserMovedOnChangesNoScreen();
    void storedCourseRelistsACourseListBuiltMeanwhile();
    void refusedCourseIsNamedOnTheCourseList_data();
    void refusedCourseIsNamedOnTheCourseList();
    void refusedCourseAfterTheUserMovedOnStaysUnsaid();
    void onlyTheFirstApostropheGoesAndARefetchReplaces();
    void failedStoreIsLoggedAndNamed();
    void courseListOrderSelectionAndActions();
};

// The whole road: search by name, tap, the course lands in the table and in the list,
// then it is deleted from the list.
void TestCourses::searchByNameDownloadSeeAndDelete() {
    App app;
    app.h.open(COURSES_STATE);
    QVERIFY(app.h.shows("Courses"));
    QVERIFY(!app.h.list());         // nothing stored yet: no list, no text
    QVERIFY(!app.h.button("Back")); // built hidden
    QVERIFY(app.h.tapButton("Add"));
    QCOMPARE(app.h.screen(), COURSE_DOWNLOAD_STATE);
    QVERIFY(app.h.shows("Download Course"));
    QVERIFY(app.h.shows("Enter Course name / first letters"));
    QVERIFY(app.h.shows("Enter Country / first letters"));
    QVERIFY(!app.progress());
    app.h.snap("download-empty");

    app.search(0, QStringLiteral("heron"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.lastRequest().fields.mid(0, 8),
             (QStringList{"Subscriber", USER, "M2T", "DirectoryListReq", "Topic", "Course",
                          "DirListSearchString", "NameSearch:heron"}));
    QCOMPARE(app.h.rows(), QStringList{"Heron's Bluff Links"});
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    QVERIFY(app.h.inputs().isEmpty()); // the list covers the whole form
    QVERIFY(!app.progress());
    QVERIFY(app.searchButtons().isEmpty());
    app.h.snap("download-found");

    QSignalSpy opened(app.h.root(), &StateMachine::screenChanged);
    app.tapRow(0);
    QCOMPARE(app.h.screen(), COURSES_STATE); // at once, before the reply
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 2; }));
    QCOMPARE(app.lastRequest().message,
             QStringLiteral("Subscriber^Public^M2T^TopicGetReq^Topic^Course^TopicId^"
                            "Heron's Bluff Links^"));

    QVERIFY(app.waitForStoredCourses(1));
    // The stand-in's record and the row it gives are kept in the tests' data files.
    const QString record = app.h.portal()->courseRecord(QStringLiteral("Heron's Bluff Links"));
    QVERIFY(!record.isEmpty());
    QCOMPARE(record, TestData::text("course_rows/herons_bluff_links.record"));
    const QVariantMap row = app.storedCourses().first();
    QCOMPARE(row.value("name").toString(), QStringLiteral("Herons Bluff Links"));
    QCOMPARE(row.value("name").toString() + "\n" + row.value("data").toString(),
             TestData::text("course_rows/herons_bluff_links.row"));

    // The list the tap opened is opened again once the course is stored, and shows it.
    QVERIFY(app.h.waitFor([&] { return opened.size() == 2; }));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Herons Bluff Links"});

    app.tapRow(0);
    QVERIFY(app.h.button("Back"));
    QVERIFY(app.h.button("Start Round"));
    QCOMPARE(app.h.root()->currentCourseName, QStringLiteral("Herons Bluff Links"));
    app.h.snap("list-selected");
    QVERIFY(app.h.tapButton("Delete"));
    QVERIFY(app.waitForStoredCourses(0));
    QVERIFY(app.h.waitFor([&] { return opened.size() == 3; }));
    app.h.settle();
    QCOMPARE(app.h.screen(), COURSES_STATE);
    QVERIFY(!app.h.list()); // the last course gone: no list
    QVERIFY(!app.h.button("Back"));
}

void TestCourses::searchByCountryFetchesThePrivateCourseAsTheUser() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.search(1, QStringLiteral("Nor"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.lastRequest().fields.value(7), QStringLiteral("Country:Nor"));
    QCOMPARE(app.h.rows(), QStringList{"Fjellstad Golfpark (private)"});

    app.tapRow(0);
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 2; }));
    QCOMPARE(app.lastRequest().message,
             "Subscriber^" + USER + "^M2T^TopicGetReq^Topic^Course^TopicId^Fjellstad Golfpark^");
    QVERIFY(app.waitForStoredCourses(1));
    // Stored under the name in its record, not under the label.
    QCOMPARE(app.storedCourses().first().value("name").toString(),
             QStringLiteral("Fjellstad Golfpark"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Fjellstad Golfpark"});
}

// What a search reply leaves on the screen.
void TestCourses::searchReplies_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("message"); // the message line; empty: a list is shown
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("nothing found") << "DirectoryListRes^0^"
                                   << "No Courses Found" << QStringList();
    QTest::newRow("no field 1") << "DirectoryListRes"
                                << "Searching" << QStringList();
    QTest::newRow("entries as plain text")
        << PortalStandIn::directoryReply({"<b>Bold</b> &amp; Co", "\u00C5sa's Links"}) << ""
        << QStringList{"<b>Bold</b> &amp; Co", "\u00C5sa's Links"};
}

void TestCourses::searchReplies() {
    QFETCH(QString, reply);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    QVERIFY(!app.h.shows("Searching")); // no message line before the first reply
    app.h.portal()->pushFault(Fault::raw(reply));
    app.search(0, QStringLiteral("Old"));
    QVERIFY(app.h.waitFor([&] {
        Toolkit::ProgressBar* bar = app.progress();
        return app.h.list() || (bar && !bar->isSweeping());
    }));
    app.h.settle();
    if (message.isEmpty()) {
        QVERIFY(app.h.list());
        QCOMPARE(app.h.rows(), rows);
        return;
    }
    QVERIFY(app.h.shows(message));
    QVERIFY(!app.h.list());
    QVERIFY(app.progress()); // the stopped bar stays in sight
    app.h.snap("download-" + message);

    // The form is still there for another search.
    app.search(1, QStringLiteral("Swe"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Lindmora Golfklubb"});
}

void TestCourses::emptySearchSendsNothing() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.search(0, QString());
    app.search(1, QString());
    app.h.settle(100);
    QVERIFY(app.h.portal()->requests().isEmpty());
    QVERIFY(!app.progress());
    QVERIFY(!app.h.shows("Searching"));

    // Blanks are text: they go out.
    app.search(1, QStringLiteral("  "));
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 1; }));
    QCOMPARE(app.lastRequest().fields.value(7), QStringLiteral("Country:  "));
}

// The separators of the portal's messages and of the stored records cannot be typed, so
// typed text never shifts a message's fields.
void TestCourses::typedSeparatorsAreRefused() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    const QList<Toolkit::TextInput*> inputs = app.h.inputs();
    QCOMPARE(inputs.size(), 2);
    for (Toolkit::TextInput* input : inputs) {
        app.h.type(input, QStringLiteral("Li^n;d{m\u00A7o|ra"));
        QCOMPARE(input->text(), QStringLiteral("Lindmora"));
        input->clear();
        input->setFocus();
        input->insert(QStringLiteral("ab^cdefghijklmnopqrstuvwxyz")); // pasted, too long
        QVERIFY(!input->text().contains(QLatin1Char('^')));
        QVERIFY(input->text().size() <= 20);
        input->clear();
    }
    app.search(0, QStringLiteral("Lind^mora"));
    QVERIFY(app.h.waitForList());
    const QStringList fields = app.lastRequest().fields;
    QCOMPARE(fields.size(), 9);
    QCOMPARE(fields.value(7), QStringLiteral("NameSearch:Lindmora"));
    QCOMPARE(app.h.rows(), QStringList{"Lindmora Golfklubb"});
}

void TestCourses::noReplyLeavesTheScreenUsable() {
    App app;
    PortalStandIn::Fault silent;
    silent.kind = PortalStandIn::Fault::NoReply;
    app.h.portal()->setDefaultFault(silent);
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.search(0, QStringLiteral("Lind"));
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 1; }));
    app.h.settle(300);
    QVERIFY(app.progress()->isSweeping());
    const int earlier = app.progress()->value();
    app.h.settle(300);
    QVERIFY(app.progress()->value() != earlier); // still moving
    QVERIFY(!app.h.list());
    QVERIFY(!app.h.shows("Searching"));
    app.h.snap("download-searching");

    // Both "Search" buttons still act, and so does "Back".
    app.search(1, QStringLiteral("Swe"));
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 2; }));
    QVERIFY(app.progress()->isSweeping());
    app.search(0, QStringLiteral("Karoo"));
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 3; }));
    QCOMPARE(app.h.widgets<Toolkit::ProgressBar>().size(), 1);
    QVERIFY(app.h.tapButton("Back"));
    QCOMPARE(app.h.screen(), COURSES_STATE);
}

// A search that ends without an answer stops its bar and says so; the form stays usable.
void TestCourses::searchWithoutAnAnswerSaysSo_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("time-out") << int(Fault::NoReply);
    QTest::newRow("error status") << int(Fault::HttpError);
    QTest::newRow("endless body") << int(Fault::Endless);
}

void TestCourses::searchWithoutAnAnswerSaysSo() {
    QFETCH(int, kind);
    App app;
    app.h.setRequestTimeout(400);
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.h.portal()->pushFault({Fault::Kind(kind), 0, 503, {}});
    app.search(0, QStringLiteral("Lind"));
    QVERIFY(app.h.waitFor([&] { return app.h.shows(Chrome::NO_ANSWER_TEXT); }));
    QVERIFY(!app.progress()->isSweeping());
    QVERIFY(!app.h.list());
    app.h.snap("download-no-answer");

    app.search(1, QStringLiteral("Swe"));
    QVERIFY(app.h.shows("Searching"));
    QVERIFY(app.progress()->isSweeping());
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Lindmora Golfklubb"});
}

void TestCourses::secondSearchDropsTheFirst() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.h.portal()->pushFault(Fault::delay(400));
    app.search(0, QStringLiteral("Heron"));
    QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 1; }));
    app.search(1, QStringLiteral("Swe"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Lindmora Golfklubb"});
    app.h.settle(700); // past the first reply's delay
    QCOMPARE(app.h.lists().size(), 1);
    QCOMPARE(app.h.rows(), QStringList{"Lindmora Golfklubb"});
    QCOMPARE(app.h.screen(), COURSE_DOWNLOAD_STATE);
}

// The user leaves the course list before the fetched course is stored: the course is
// stored all the same, but the user stays where they went.
void TestCourses::lateFetchAfterTheUserMovedOnChangesNoScreen() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.search(1, QStringLiteral("South"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Karoo Ridge Golf Estate"});
    app.h.portal()->pushFault(Fault::delay(400));
    app.tapRow(0);
    QCOMPARE(app.h.screen(), COURSES_STATE);
    QVERIFY(app.h.tapButton("Players"));
    QCOMPARE(app.h.screen(), PLAYERS_STATE);

    QSignalSpy opened(app.h.root(), &StateMachine::screenChanged);
    QVERIFY(app.waitForStoredCourses(1));
    app.h.settle(200);
    QCOMPARE(app.storedCourses().first().value("name").toString(),
             QStringLiteral("Karoo Ridge Golf Estate"));
    QCOMPARE(opened.size(), 0);
    QCOMPARE(app.h.screen(), PLAYERS_STATE);

    // Reopening the list by hand shows the course.
    QVERIFY(app.h.tapButton("Courses"));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Karoo Ridge Golf Estate"});
}

// The user builds the course list again while the fetch is pending: the list shown
// still gets the course.
void TestCourses::storedCourseRelistsACourseListBuiltMeanwhile() {
    App app;
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.search(1, QStringLiteral("South"));
    QVERIFY(app.h.waitForList());
    app.h.portal()->pushFault(Fault::delay(400));
    app.tapRow(0);
    QCOMPARE(app.h.screen(), COURSES_STATE);
    QVERIFY(app.h.tapMenu("Courses"));
    const int built = app.h.screensBuilt();
    QVERIFY(!app.h.list());
    QVERIFY(app.waitForStoredCourses(1));
    QVERIFY(app.h.waitFor([&] { return app.h.screensBuilt() == built + 1; }));
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Karoo Ridge Golf Estate"});
}

void TestCourses::refusedCourseIsNamedOnTheCourseList_data() {
    QTest::addColumn<QString>("reply"); // empty: no answer at all
    QTest::addColumn<QString>("line");
    const QString refused = Course_Download::NOT_DOWNLOADED_TEXT;
    QTest::newRow("not found") << "\r\nTopicGetRes^NotFound^" << refused;
    QTest::newRow("field 3 without a semicolon")
        << "\r\nTopicGetRes^Topic^Course^C1 Old^" << refused;
    // The record ends before the hole values: the loader cannot read it whole.
    QTest::newRow("cut short") << "\r\nTopicGetRes^Topic^Course^C1;Old Course;C2;x;C3;y;CU;;C4;"
                                  "Public;C5;1;C6;m;C10;4;"
                               << refused;
    QTest::newRow("no answer") << QString() << Chrome::NO_ANSWER_TEXT;
}

// The user waits on the course list the tap opened: when nothing is stored, that list
// is built again with one line saying why, and nothing else changes.
void TestCourses::refusedCourseIsNamedOnTheCourseList() {
    QFETCH(QString, reply);
    QFETCH(QString, line);
    App app;
    app.h.setRequestTimeout(300);
    app.h.query(QStringLiteral("INSERT INTO courses (name, data) VALUES ('Heath', 'x')"));
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.h.portal()->pushFault(
        Fault::raw(PortalStandIn::directoryReply({QStringLiteral("Old Course")})));
    if (reply.isEmpty())
        app.h.portal()->pushFault(Fault::noReply());
    else
        app.h.portal()->pushFault(Fault::raw(reply));
    QSignalSpy opened(app.h.root(), &StateMachine::screenChanged);
    app.downloadFirstFound(0, QStringLiteral("Old"));
    QCOMPARE(app.h.screen(), COURSES_STATE);
    QVERIFY(!app.h.shows(line));
    QVERIFY(app.h.waitFor([&] { return app.h.shows(line); }));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(app.h.screen(), COURSES_STATE);
    QVERIFY(app.h.waitForList());
    QCOMPARE(app.h.rows(), QStringList{"Heath"});
    QCOMPARE(app.storedCourses().size(), 1);
    // The line sits between the title bar and the list, and the list still ends at the
    // menu bar.
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    for (Stage::TextField* field : app.h.textFields())
        if (field->text() == line)
            QVERIFY(field->sceneBoundingRect().bottom() <=
                    app.h.list()->graphicsProxyWidget()->sceneBoundingRect().top() + 0.5);
    app.h.snap("refused");

    // Said once: the list built again shows no line.
    QVERIFY(app.h.tapMenu("Courses"));
    QVERIFY(app.h.waitForList());
    QVERIFY(!app.h.shows(line));
}

// A refusal that comes after the user has gone elsewhere moves no screen, and the next
// course list does not bring up an old refusal.
void TestCourses::refusedCourseAfterTheUserMovedOnStaysUnsaid() {
    App app;
    app.h.setRequestTimeout(300);
    app.h.open(COURSE_DOWNLOAD_STATE);
    app.h.portal()->pushFault(
        Fault::raw(PortalStandIn::directoryReply({QStringLiteral("Old Course")})));
    app.h.portal()->pushFault(Fault::noReply());
    app.downloadFirstFound(0, QStringLiteral("Old"));
    QVERIFY(app.h.tapButton("Players"));
    QSignalSpy opened(app.h.root(), &StateMachine::screenChanged);
    QVERIFY(
        app.h.waitFor([&] { return app.h.log().join('\n').contains("Course download failed"); }));
    app.h.settle(100);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(app.h.screen(), PLAYERS_STATE);
    QVERIFY(app.h.tapButton("Courses"));
    app.h.settle(100);
    QVERIFY(!app.h.shows(Chrome::NO_ANSWER_TEXT));
}

void TestCourses::onlyTheFirstApostropheGoesAndARefetchReplaces() {
    // The smallest record the course loader reads whole: one hole, no points.
    const QString record = QStringLiteral(
        "C1;O'Hara's Links;C2;x;C3;y;CU;;C4;Public;C5;1;C6;m;C10;4;C11;1;CGCOOCNT;0;");
    const QString reply = "\r\nA'b^x^y^" + record + "^";
    App app;
    for (int fetch = 0; fetch < 2; ++fetch) {
        app.h.open(COURSE_DOWNLOAD_STATE);
        app.h.portal()->pushFault(
            Fault::raw(PortalStandIn::directoryReply({QStringLiteral("O'Hara's Links")})));
        app.h.portal()->pushFault(Fault::raw(reply));
        app.downloadFirstFound(0, QStringLiteral("Hara"));
        QVERIFY(app.h.waitFor([&] { return app.h.portal()->requests().size() == 2 * fetch + 2; }));
        QVERIFY(app.waitForStoredCourses(1));
    }
    app.h.settle(200);
    const QList<QVariantMap> rows = app.storedCourses();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("name").toString(), QStringLiteral("OHara's Links"));
    QCOMPARE(rows.first().value("data").toString(), "Ab^x^y^" + record + "^");
}

// The course cannot be written: the course list shown says so.
void TestCourses::failedStoreIsLoggedAndNamed() {
    App app;
    app.h.query(QStringLiteral("DROP TABLE courses"));
    app.h.open(COURSE_DOWNLOAD_STATE);
    QSignalSpy opened(app.h.root(), &StateMachine::screenChanged);
    app.downloadFirstFound(0, QStringLiteral("Lindmora"));
    QVERIFY(app.h.waitFor([&] {
        const QStringList log = app.h.log();
        return std::any_of(log.begin(), log.end(),
                           [](const QString& l) { return l.startsWith("Details:"); });
    }));
    const QStringList log = app.h.log();
    QVERIFY(std::any_of(log.begin(), log.end(),
                        [](const QString& l) { return l.startsWith("Error message: "); }));
    QVERIFY(app.h.waitFor([&] { return app.h.shows(Course_Download::NOT_STORED_TEXT); }));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(app.h.screen(), COURSES_STATE);
}

void TestCourses::courseListOrderSelectionAndActions() {
    App app;
    for (const char* name : {"Zeta", "alpha", "Beta", "O'Neil Park"})
        app.h.query(QStringLiteral("INSERT INTO courses (name, data) VALUES (?, ?)"),
                    {QString::fromUtf8(name), QStringLiteral("x")});
    app.h.open(COURSES_STATE);
    QVERIFY(app.h.waitForList());
    // By character code: capitals before small letters.
    QCOMPARE(app.h.rows(), (QStringList{"Beta", "O'Neil Park", "Zeta", "alpha"}));
    QVERIFY(Harness::isBetweenTheBars(app.h.list()));
    QVERIFY(!app.h.button("Back"));
    app.h.snap("list");

    // A second choice: one bar, acting on the second course.
    app.tapRow(3);
    app.tapRow(1);
    QCOMPARE(app.h.root()->currentCourseName, QStringLiteral("O'Neil Park"));
    int deletes = 0;
    for (Stage::Button* b : app.h.buttons())
        deletes += b->label() == QLatin1String("Delete");
    QCOMPARE(deletes, 1);
    QVERIFY(app.h.tapButton("Delete"));
    QVERIFY(app.waitForStoredCourses(3));
    QVERIFY(app.h.waitFor([&] { return app.h.list() && app.h.rows().size() == 3; }));
    QCOMPARE(app.h.rows(), (QStringList{"Beta", "Zeta", "alpha"}));

    // "Back" rebuilds the list with nothing chosen.
    app.tapRow(0);
    QVERIFY(app.h.tapButton("Back"));
    QVERIFY(app.h.waitForList());
    QVERIFY(!app.h.button("Back"));
    QVERIFY(!app.h.button("Start Round"));

    // "Start Round" asks for the new-round screen and passes no course on.
    QSignalSpy asked(app.h.root(), &StateMachine::stateRequested);
    app.tapRow(2);
    QVERIFY(app.h.tapButton("Start Round"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toInt(), ROUNDS_NEW_STATE);
}

QTEST_MAIN(TestCourses)
#include "tst_courses.moc"
