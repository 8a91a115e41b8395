// The screen base: statements and requests with their policy after the screen is left,
// the one request slot, the helper for late results, and a destroy() that leaves nothing
// moving.
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"
#include "rules/PortalMessage.h"

#include <QPropertyAnimation>
#include <QTest>
#include <QTimer>

using namespace GameConstants;
using Fault = PortalStandIn::Fault;

namespace {

const int PROBE = 900;
const int OTHER_PROBE = 901;

// A screen whose async calls the tests make by hand; it keeps something moving.
class ProbeScreen : public Screen {
public:
    using Screen::Screen;
    void init() override {
        bar = Chrome::progressBar(this, QPointF(100, 400), 300);
        bar->startSweep(5000);
        label = Chrome::text(this, QStringLiteral("probe"), QPointF(100, 500), 26);
        Stage::tween(label, "opacity", 1.0, 0.2, 2000, -1);
        timer = new QTimer(this);
        timer->start(1000);
    }
    Toolkit::ProgressBar* bar = nullptr;
    Stage::TextField* label = nullptr;
    QTimer* timer = nullptr;
    QStringList calls; // what reached this screen's handlers
};

QString directoryRequest() {
    return PortalMessage::playerDirectory(QStringLiteral("4712345678"));
}

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT

    Harness* h = nullptr;
    PortalStandIn* portal = nullptr;

    ProbeScreen* probe() const { return static_cast<ProbeScreen*>(h->root()->currentScreen()); }
    std::shared_ptr<ProbeScreen> openProbe(int code = PROBE) {
        h->open(code);
        return probe()->self<ProbeScreen>();
    }
    // Records each handler of a call on the screen: reply text or failure kind.
    Async recording(ProbeScreen* screen, AfterLeaving afterLeaving = AfterLeaving::Drop,
                    const QString& slot = {}) {
        return {.onFailure =
                    [screen](const Failure& f) {
                        screen->calls << QStringLiteral("failed %1").arg(int(f.kind));
                    },
                .afterLeaving = afterLeaving,
                .slot = slot};
    }
    Screen::TextHandler replyTo(ProbeScreen* screen) {
        return [screen](const QString& reply) { screen->calls << reply.left(20); };
    }
    QStringList delivered; // replies that reached a screen left behind

private slots:
    void initTestCase() {
        for (int code : {PROBE, OTHER_PROBE})
            StateMachine::addScreenForTesting(
                code, [](StateMachine* root) { return std::make_shared<ProbeScreen>(root); });
    }
    void init() {
        h = new Harness;
        h->startLoggedIn(QStringLiteral("4712345678"));
        portal = h->portal();
    }
    void cleanup() {
        delete h;
        h = nullptr;
    }

    // A request that would be dropped is aborted when its screen is left: the portal
    // sees the connection closed, and no handler runs.
    void droppedRequestIsAbortedWhenTheScreenIsLeft_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("no answer") << int(Fault::NoReply);
        QTest::newRow("endless body") << int(Fault::Trickle);
    }
    void droppedRequestIsAbortedWhenTheScreenIsLeft() {
        QFETCH(int, kind);
        portal->setDefaultFault({Fault::Kind(kind), 20, 200, {}});
        auto screen = openProbe();
        screen->portal(directoryRequest(), replyTo(screen.get()), recording(screen.get()));
        QVERIFY(h->waitFor([&] { return portal->openConnections() == 1; }));
        h->open(MAIN_MENU_STATE);
        QVERIFY(h->waitFor([&] { return portal->openConnections() == 0; }));
        h->settle(200);
        QCOMPARE(screen->calls, QStringList());
    }

    // A request that runs after leaving is delivered once, to a screen object still valid,
    // which is let go after that.
    void outlivingRequestIsStillDelivered() {
        portal->pushFault(Fault::delay(300));
        auto screen = openProbe();
        std::weak_ptr<ProbeScreen> weak = screen;
        ProbeScreen* left = screen.get();
        screen->portal(directoryRequest(),
                       [this, left](const QString& reply) {
                           delivered << left->label->text() + ": " +
                                            reply.left(18); // the screen is valid
                       },
                       {.afterLeaving = AfterLeaving::Run});
        screen.reset();
        const int replies = h->repliesDone();
        h->open(MAIN_MENU_STATE);
        QVERIFY(h->waitForReplies(replies + 1));
        QCOMPARE(delivered, QStringList{"probe: DirectoryListRes^4"});
        h->settle(200);
        QVERIFY(weak.expired());
    }

    // A new request drops the pending one; its handlers never run. Requests of a named
    // slot replace each other across screens and visits.
    void newRequestDropsThePendingOne_data() {
        QTest::addColumn<bool>("sameScreen");
        QTest::newRow("the screen's slot") << true;
        QTest::newRow("a named slot, another visit") << false;
    }
    void newRequestDropsThePendingOne() {
        QFETCH(bool, sameScreen);
        portal->pushFault(Fault::delay(300));
        auto first = openProbe();
        const QString slot = sameScreen ? QString() : QStringLiteral("probe");
        first->portal(directoryRequest(), replyTo(first.get()),
                      recording(first.get(), AfterLeaving::Run, slot));
        auto second = sameScreen ? first : openProbe(OTHER_PROBE);
        QVERIFY(h->waitFor([&] { return portal->requests().size() == 1; }));
        second->portal(PortalMessage::playerDirectory(QStringLiteral("4799999999")),
                       replyTo(second.get()), recording(second.get(), AfterLeaving::Run, slot));
        QVERIFY(h->waitFor([&] { return !second->calls.isEmpty(); }));
        h->settle(500); // past the first one's answer
        QCOMPARE(second->calls, QStringList{"DirectoryListRes^0^"});
        if (!sameScreen) QCOMPARE(first->calls, QStringList());
        QCOMPARE(portal->requests().size(), 2);
    }

    // Requests that stand alone drop nothing and are not dropped: both answers arrive,
    // also the one still pending when the second was sent.
    void standaloneRequestsGoOnSideBySide() {
        portal->pushFault(Fault::delay(300));
        auto screen = openProbe();
        Async alone = recording(screen.get(), AfterLeaving::Run);
        alone.alongside = true;
        screen->portal(directoryRequest(), replyTo(screen.get()), alone);
        QVERIFY(h->waitFor([&] { return portal->requests().size() == 1; }));
        screen->portal(PortalMessage::playerDirectory(QStringLiteral("4799999999")),
                       replyTo(screen.get()), alone);
        QVERIFY(h->waitFor([&] { return screen->calls.size() == 2; }));
        QCOMPARE(screen->calls.at(0), QString("DirectoryListRes^0^"));
        QVERIFY(screen->calls.at(1).startsWith("DirectoryListRes^4"));
    }

    // A message that cannot be framed goes nowhere and leaves the request already on its
    // way alone; only its own failure handler hears of it.
    void tooLongMessageIsNotSentAndKeepsThePendingOne() {
        portal->pushFault(Fault::delay(200));
        auto screen = openProbe();
        QVERIFY(screen->portal(directoryRequest(), replyTo(screen.get()), recording(screen.get())));
        const QString tooLong(PortalMessage::MAX_MESSAGE_BYTES + 1, QLatin1Char('a'));
        QVERIFY(!screen->portal(tooLong, replyTo(screen.get()), recording(screen.get())));
        QVERIFY(h->waitFor([&] { return screen->calls.size() == 2; }));
        h->settle(100);
        QCOMPARE(screen->calls.first(),
                 QStringLiteral("failed %1").arg(int(Failure::Kind::NotSent)));
        QVERIFY(screen->calls.last().startsWith("DirectoryListRes^4"));
        QCOMPARE(portal->requests().size(), 1);
    }

    // A statement always runs; its handlers run after leaving only when the call says so.
    void statementsFollowTheirPolicy() {
        auto screen = openProbe();
        const QString insert = QStringLiteral("INSERT INTO courses (name, data) VALUES (?, ?)");
        auto record = [&](const QString& what) {
            return [&screen, what](const SqlResult&) { screen->calls << what; };
        };
        const int before = h->statementsDone();
        screen->statement(insert, {"dropped", "x"}, record("dropped"));
        screen->statement(insert, {"kept", "x"}, record("kept"),
                          {.afterLeaving = AfterLeaving::Run});
        screen->statement(insert, {"kept", "twice"}, record("no"),
                          recording(screen.get(), AfterLeaving::Run));
        h->open(MAIN_MENU_STATE);
        QVERIFY(h->waitForStatements(before + 3));
        h->settle();
        QCOMPARE(
            screen->calls,
            (QStringList{"kept", QStringLiteral("failed %1").arg(int(Failure::Kind::Statement))}));
        QCOMPARE(h->tableRows("courses").size(), 2);
    }

    void openIfStillShown_data() {
        QTest::addColumn<int>("shownThen"); // -1: the probe itself
        QTest::addColumn<int>("relist");
        QTest::addColumn<bool>("opens");
        const int relist = int(Screen::Relist::IfTargetShown);
        const int no = int(Screen::Relist::No);
        QTest::newRow("still shown") << -1 << no << true;
        QTest::newRow("moved on") << SETTINGS_STATE << relist << false;
        QTest::newRow("the target is shown") << COURSES_STATE << relist << true;
        QTest::newRow("the target is shown, no relist") << COURSES_STATE << no << false;
    }
    void openIfStillShown() {
        QFETCH(int, shownThen);
        QFETCH(int, relist);
        QFETCH(bool, opens);
        auto screen = openProbe();
        if (shownThen >= 0) h->open(shownThen);
        const int built = h->screensBuilt();
        screen->openIfStillShown(COURSES_STATE, Screen::Relist(relist));
        QCOMPARE(h->screensBuilt(), opens ? built + 1 : built);
        QCOMPARE(h->screen(), opens ? COURSES_STATE : (shownThen >= 0 ? shownThen : PROBE));
    }

    // Nothing of a screen that is gone keeps moving: bar, tween, timer.
    void destroyStopsEveryMotion() {
        auto screen = openProbe();
        auto* tween = screen->label->findChild<QPropertyAnimation*>();
        QVERIFY(screen->bar->isSweeping());
        QVERIFY(tween && tween->state() == QAbstractAnimation::Running);
        QVERIFY(screen->timer->isActive());
        h->open(MAIN_MENU_STATE);
        QVERIFY(!screen->bar->isSweeping());
        QCOMPARE(tween->state(), QAbstractAnimation::Stopped);
        QVERIFY(!screen->timer->isActive());
    }
};

QTEST_MAIN(ScreenTest)
#include "tst_screen.moc"
