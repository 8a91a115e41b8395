// A finger on the stage, through real touch events on the stage view: swipes scroll the
// lists and the summary's cards, taps still choose rows, tabs and buttons, and a swipe
// that sets off from a button or a tab does not press it. The mouse drags the cards too.
#include "Harness.h"
#include "RoundBuilder.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"

#include <QGraphicsProxyWidget>
#include <QScrollBar>
#include <QTest>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");
constexpr int ROWS = 40;

// Forty rows through a statement whose every "?" takes the row's own name.
bool seedRows(Harness& h, const QString& sql) {
    for (int i = 0; i < ROWS; ++i) {
        const QString name = QStringLiteral("Row %1").arg(i, 2, 10, QLatin1Char('0'));
        if (!h.exec(sql, QVariantList(sql.count(QLatin1Char('?')), name))) return false;
    }
    return true;
}

QRectF onStage(QWidget* widget) {
    return widget->graphicsProxyWidget()->sceneBoundingRect();
}

// The middle of the row shown at the middle of the list, on the stage.
QPointF middleRow(Toolkit::IconList* list, int* row) {
    const QModelIndex index = list->indexAt(list->viewport()->rect().center());
    *row = index.row();
    const QPoint inList = list->viewport()->mapTo(list, list->visualRect(index).center());
    return list->graphicsProxyWidget()->mapToScene(QPointF(inList));
}

} // namespace

class TouchTest : public QObject {
    Q_OBJECT
private slots:
    // Up and down, a swipe moves the list with the finger, without choosing a row or
    // changing the screen; a tap then chooses the row under the finger.
    void swipesScrollEveryList_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QSize>("window");
        QTest::newRow("rounds") << MAIN_MENU_STATE
                                << QStringLiteral("INSERT INTO rounds (roundkey, date, course, "
                                                  "players, data) VALUES (?, ?, ?, '', '')")
                                << QSize(640, 960);
        QTest::newRow("courses") << COURSES_STATE
                                 << QStringLiteral(
                                        "INSERT INTO courses (name, data) VALUES (?, '')")
                                 << QSize(640, 960);
        const QString players =
            QStringLiteral("INSERT INTO playersTable (name, lastName) VALUES (?, ?)");
        QTest::newRow("players") << PLAYERS_STATE << players << QSize(640, 960);
        QTest::newRow("players at twice the size") << PLAYERS_STATE << players << QSize(1280, 1920);
        QTest::newRow("clubs") << GOLFBAG_STATE
                               << QStringLiteral(
                                      "INSERT INTO clubsTable (club, model, "
                                      "manufacturer, distance) VALUES (?, 'M', 'A', '100')")
                               << QSize(640, 960);
        QTest::newRow("shots") << SHOT_LIST_STATE
                               << QStringLiteral("INSERT INTO shotTrackingTable (timestamp, club, "
                                                 "distance, unit) VALUES (?, 'Driver', 150, 'm')")
                               << QSize(640, 960);
    }
    void swipesScrollEveryList() {
        QFETCH(int, screen);
        QFETCH(QString, rows);
        QFETCH(QSize, window);
        Harness h;
        h.startLoggedIn(USER);
        h.app()->resize(window);
        QVERIFY(seedRows(h, rows));
        h.root()->currentClub = QStringLiteral("Driver");
        h.open(screen);
        QVERIFY(h.waitForList());
        Toolkit::IconList* list = h.list();
        QCOMPARE(list->count(), ROWS);
        QScrollBar* bar = list->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QStringList shown = h.texts();
        const QRectF area = onStage(list);
        const QPointF low(320, area.bottom() - 100);
        const QPointF high(320, area.top() + 100);

        // The rows stay under the finger: the list moves as far as it did, in its own units.
        const qreal followed = (low.y() - high.y()) / list->graphicsProxyWidget()->scale();
        h.swipe(low, high);
        QVERIFY(h.waitForScrolling());
        QVERIFY2(qAbs(bar->value() - followed) <= 2,
                 qPrintable(QStringLiteral("%1 for %2").arg(bar->value()).arg(followed)));
        QVERIFY(list->selectedRows().isEmpty());
        QCOMPARE(h.texts(), shown);
        QCOMPARE(h.screen(), screen);

        h.swipe(high, low);
        QVERIFY(h.waitForScrolling());
        QCOMPARE(bar->value(), 0);
        QVERIFY(list->selectedRows().isEmpty());
        QCOMPARE(h.texts(), shown);

        int row = -1;
        h.touchTap(middleRow(list, &row));
        QCOMPARE(list->selectedRows(), QList<int>{row});
        QVERIFY(h.texts() != shown); // the selection bar
        QCOMPARE(h.screen(), screen);
    }

    // The summary's cards go sideways with a finger and with the mouse.
    void cardsScrollSideways() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 2);
        h.open(STATISTICS_SUMMARY_STATE);
        const QList<Toolkit::CardList*> lists = h.widgets<Toolkit::CardList>();
        QCOMPARE(lists.size(), 1);
        QScrollBar* bar = lists.first()->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QRectF area = onStage(lists.first());
        const QPointF right(area.right() - 100, area.center().y());
        const QPointF left(area.left() + 100, area.center().y());
        const qreal followed =
            (right.x() - left.x()) / lists.first()->graphicsProxyWidget()->scale();
        QVERIFY(followed < bar->maximum());
        using Stroke = void (Harness::*)(QPointF, QPointF);
        for (const Stroke stroke : {&Harness::swipe, &Harness::drag}) {
            QCOMPARE(bar->value(), 0);
            (h.*stroke)(right, left);
            QVERIFY(h.waitForScrolling());
            QVERIFY2(qAbs(bar->value() - followed) <= 2,
                     qPrintable(QStringLiteral("%1 for %2").arg(bar->value()).arg(followed)));
            (h.*stroke)(left, right);
            QVERIFY(h.waitForScrolling());
            QCOMPARE(bar->value(), 0);
        }
        QCOMPARE(h.screen(), STATISTICS_SUMMARY_STATE);
    }

    // A swipe that sets off from a button does nothing, wherever it ends; a tap of the
    // same button still acts.
    void swipeFromAButtonPressesNothing_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPointF>("travel");
        QTest::newRow("along the selection bar") << QStringLiteral("Delete") << QPointF(220, 0);
        QTest::newRow("along the title bar") << QStringLiteral("New") << QPointF(100, 0);
        QTest::newRow("from the menu bar into the list")
            << QStringLiteral("Courses") << QPointF(0, -400);
    }
    void swipeFromAButtonPressesNothing() {
        QFETCH(QString, label);
        QFETCH(QPointF, travel);
        Harness h;
        h.startLoggedIn(USER);
        QVERIFY(h.addPlayer({.name = "Kim Ek", .lastName = "Ek"}));
        QVERIFY(h.addPlayer({.name = "Bo Ax", .lastName = "Ax"}));
        h.open(PLAYERS_STATE);
        QVERIFY(h.waitForList());
        if (label == QStringLiteral("Delete")) QVERIFY(h.tapRowLabelled("Kim Ek"));
        Stage::Button* button = h.button(label);
        QVERIFY(button);
        const QRectF box = button->sceneBoundingRect();
        const QPointF start(box.left() + 10, box.center().y());
        const QStringList shown = h.texts();
        h.swipe(start, start + travel);
        QVERIFY(h.waitForScrolling());
        h.settle(100);
        QCOMPARE(h.screen(), PLAYERS_STATE);
        QCOMPARE(h.texts(), shown);
        QCOMPARE(h.tableRows(QStringLiteral("playersTable")).size(), 2);

        h.touchTap(box.center());
        if (label == QStringLiteral("Delete")) {
            QVERIFY(h.waitFor([&] { return h.tableRows("playersTable").size() == 1; }));
        } else {
            QVERIFY(h.waitFor([&] { return h.screen() != PLAYERS_STATE; }));
        }
    }

    // Score entry's player tabs: a swipe that sets off from a tab, along the bar or down
    // into the entries, leaves the player shown; a tap chooses one.
    void swipeFromATabChoosesNothing() {
        Harness h;
        h.startLoggedIn(USER);
        QVERIFY(h.startSampleRound(h.root()->currentRound, 4));
        h.open(SCORE_STATE);
        const QList<Toolkit::TabBar*> bars = h.widgets<Toolkit::TabBar>();
        QCOMPARE(bars.size(), 1);
        Toolkit::TabBar* tabs = bars.first();
        auto centre = [&](int tab) {
            return tabs->graphicsProxyWidget()->mapToScene(QRectF(tabs->tabRect(tab)).center());
        };
        for (const QPointF end : {centre(2), centre(1) + QPointF(0, 300)}) {
            h.swipe(centre(1), end);
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(h.root()->currentRound.currentPlayer, 0.0);
        }
        h.touchTap(centre(2));
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(h.root()->currentRound.currentPlayer, 2.0);
    }
};

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
