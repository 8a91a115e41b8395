// The in-round chrome on a bare screen: hole bar steps, menu bar slots, player tabs and
// the button stepper, driven by taps.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/InRoundChrome.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "rules/RoundChrome.h"

#include <QSignalSpy>
#include <QTest>

using namespace GameConstants;

namespace {

// Puts the hole bar, menu bar, player tabs and stepper on a bare probe screen, taps them and
// checks what they change. The probe is registered under this code before the first test, and a
// test fills currentRound before opening it, since the chrome takes its names and hole values from
// there. Taps then act in two directions: the chrome updates currentRound and its own labels, and
// its callbacks leave counts and lists in the probe for the test to read. Two tests also look at
// geometry and at the pixels really shown in the window.
const int PROBE = 902;

class InRoundProbe : public Screen {
public:
    using Screen::Screen;
    // The callbacks capture this and write to the probe's members, so the probe must live as long
    // as the chrome that can call them.
    void init() override {
        holeBar = std::make_unique<Chrome::HoleBar>(this, [this] { ++steps; });
        Chrome::InRoundBarOptions bar;
        // Score plays the part of the screen's own slot and Stats that of a disabled one, which
        // gives the menu test one of each kind of inert button.
        bar.own = Chrome::Slot::Score;
        bar.greyed = {Chrome::Slot::Stats};
        // Records the slots' codes (the screens behind them may be built by now); "Stop"
        // still leaves.
        bar.navigate = [this](int code) {
            navigated.append(code);
            if (code == MAIN_MENU_STATE) stateMachine()->changeState(code);
        };
        menu = Chrome::inRoundMenuBar(this, bar);
        tabs = Chrome::playerTabBar(this, [this](int index) { chosenTabs.append(index); });
        // The three actions belong to the down, value and up buttons in that order. The nullptr in
        // the middle leaves the value button without an action.
        stepper = Chrome::buttonStepper(this, QPointF(270, 270), Chrome::StepperKind::Count, 42,
                                        {[this] { --value; }, nullptr, [this] { ++value; }});
    }
    std::unique_ptr<Chrome::HoleBar> holeBar;
    QList<Stage::Button*> menu;
    Toolkit::TabBar* tabs = nullptr;
    Chrome::ButtonStepper stepper;
    QList<int> chosenTabs;
    QList<int> navigated;
    int steps = 0;
    int value = 0;
};

void tapItem(Harness& h, QGraphicsItem* item) {
    h.tap(item->mapToScene(item->boundingRect().center()));
}

// tabRect() is in the coordinates of the tab bar widget, and that widget sits in the scene through
// a proxy, so the proxy does the mapping.
void tapTab(Harness& h, Toolkit::TabBar* tabs, int index) {
    auto* proxy = tabs->graphicsProxyWidget();
    h.tap(proxy->mapToScene(QRectF(tabs->tabRect(index)).center()));
}

// The theme's underline of the selected tab, and its fill.
bool isOrange(const QColor& c) {
    return c.red() > 220 && c.green() > 100 && c.green() < 150 && c.blue() < 60;
}
const QColor SELECTED_TAB_FILL(0x3a, 0x3e, 0x42);

// The tabs as a painted window shows them, left to right: "S" where both the underline and
// the fill are the selected tab's, "." where neither is, "?" where only one of them is.
QString tabsAsShown(const Harness& h, const QImage& shown, Toolkit::TabBar* tabs) {
    const QRectF bar = tabs->graphicsProxyWidget()->sceneBoundingRect();
    QString marks;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const qreal left = bar.left() + tab * bar.width() / tabs->count();
        const qreal middle = left + 0.5 * bar.width() / tabs->count();
        const bool underlined =
            isOrange(shown.pixelColor(h.onWindow(QPointF(middle, bar.bottom() - 1.5))));
        // Beside the label, which may be as wide as the tab's middle part.
        const bool filled =
            shown.pixelColor(h.onWindow(QPointF(left + 10, bar.center().y()))) == SELECTED_TAB_FILL;
        marks += underlined && filled ? QChar('S') : underlined || filled ? QChar('?') : QChar('.');
    }
    return marks;
}

QString onlyChosen(int chosen, int count) {
    QString marks(count, QChar('.'));
    marks[chosen] = QChar('S');
    return marks;
}

} // namespace

// The chrome probe on a round of the players with these first names.
InRoundProbe* probeWithPlayers(Harness& h, const QStringList& firstNames) {
    h.startLoggedIn(QStringLiteral("4712345678"));
    RoundData& round = h.root()->currentRound;
    round.numberOfPlayers = int(firstNames.size());
    for (int p = 0; p < firstNames.size(); ++p)
        round.player[size_t(p)].playerFirstName = firstNames.at(p);
    h.open(PROBE);
    return static_cast<InRoundProbe*>(h.root()->currentScreen());
}

class InRoundChromeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. The factory is registered on the class, not
    // on one state machine, so it serves the new Harness of each test.
    void initTestCase() {
        StateMachine::addScreenForTesting(
            PROBE, [](StateMachine* r) { return std::make_shared<InRoundProbe>(r); });
    }

    void holeBarWrapsAndShowsParAndIndex() {
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        RoundData& round = h.root()->currentRound;
        // Nine holes are played, yet the steps below go from 18 to 1 and back to 18: the bar wraps
        // over the 18 holes of the course, not over numberOfHoles.
        round.numberOfHoles = 9;
        round.course.par = QList<HoleValue>(18, HoleValue(0));
        round.course.index = QList<HoleValue>(18, HoleValue(0));
        // The lists count from 0, so this is hole 1. Hole 18 keeps its 0, which the bar shows as a
        // dash.
        round.course.par[0] = HoleValue("4");
        round.course.index[0] = HoleValue("7");
        round.currentHole = 18;
        h.open(PROBE);
        auto* probe = static_cast<InRoundProbe*>(h.root()->currentScreen());
        QCOMPARE(probe->holeBar->bar->label(), QString("18"));
        QCOMPARE(probe->holeBar->parLabel->text(), QString("Par: -"));

        tapItem(h, probe->holeBar->next);
        QCOMPARE(round.currentHole, 1.0);
        QCOMPARE(probe->holeBar->bar->label(), QString("1"));
        QCOMPARE(probe->holeBar->parLabel->text(), QString("Par: 4"));
        QCOMPARE(probe->holeBar->hcpLabel->text(), QString("Hcp: 7"));
        tapItem(h, probe->holeBar->back);
        QCOMPARE(round.currentHole, 18.0);
        // One callback for the step forward and one for the step back.
        QCOMPARE(probe->steps, 2);
        QCOMPARE(h.screen(), PROBE); // steps in place
    }

    void menuSlotsOpenTheirScreensOnce() {
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        h.open(PROBE);
        auto* probe = static_cast<InRoundProbe*>(h.root()->currentScreen());
        QStringList labels;
        for (Stage::Button* b : probe->menu)
            labels << b->label();
        QCOMPARE(labels, (QStringList{"Score", "Stats", "GPS", "Card", "Stop"}));
        QCOMPARE(probe->menu[0]->labelColor(), SELECTED_MENU_BUTTON_COLOR);
        QCOMPARE(probe->menu[1]->labelColor(), GREY_COLOR);
        QCOMPARE(probe->menu[2]->labelColor(), MENU_BUTTON_COLOR);
        // The bar ends exactly at y = 960, checked on its last button.
        QCOMPARE(probe->menu[4]->y() + probe->menu[4]->height(), 960.0);

        QVERIFY(h.tapMenu("Score")); // own slot: inert
        QVERIFY(h.tapMenu("Stats")); // greyed: inert
        QVERIFY(probe->navigated.isEmpty());
        QVERIFY(h.tapMenu("Card"));
        // The probe records the code without leaving the screen, so this second tap reaches the
        // same bar. One entry in the list shows that the repeat was ignored, and Stop still works
        // afterwards.
        QVERIFY(h.tapMenu("Card"));
        QCOMPARE(probe->navigated, QList<int>{SCORECARD_STATE});
        QVERIFY(h.tapMenu("Stop"));
        QVERIFY(h.waitForScreen(MAIN_MENU_STATE));
    }

    void tabsChooseThePlayerAndSteppersStep() {
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        RoundData& round = h.root()->currentRound;
        round.numberOfPlayers = 3;
        round.player[0].playerFirstName = "Ann";
        round.player[1].playerFirstName = "Bo";
        round.player[2].playerFirstName = "Cy";
        // Starts on the third player so that the reset to the first one, made as the screen opens,
        // can be seen.
        round.currentPlayer = 2;
        h.open(PROBE);
        auto* probe = static_cast<InRoundProbe*>(h.root()->currentScreen());
        QCOMPARE(round.currentPlayer, 0.0);
        QCOMPARE(probe->tabs->count(), 3);
        QCOMPARE(probe->tabs->tabText(2), QString("Cy"));
        QCOMPARE(probe->tabs->currentIndex(), 0);
        tapTab(h, probe->tabs, 1);
        QCOMPARE(round.currentPlayer, 1.0);
        // Just the tap is in the list: selecting tab 0 on opening did not call back.
        QCOMPARE(probe->chosenTabs, QList<int>{1});

        // The value button begins where the down button ends, with no gap or overlap.
        QCOMPARE(probe->stepper.value->x(),
                 probe->stepper.down->x() + probe->stepper.down->width());
        tapItem(h, probe->stepper.up);
        tapItem(h, probe->stepper.up);
        tapItem(h, probe->stepper.down);
        tapItem(h, probe->stepper.value); // inert without an action
        // Two up and one down from 0 give 1; the tap on the value button adds nothing.
        QCOMPARE(probe->value, 1);
        h.snap(QStringLiteral("inround_chrome"));
    }

    // Each tab change is drawn as an update of the window, not a full repaint: the
    // selected tab's orange underline and light fill must move with the selection.
    void tabChangeRedrawsBothTabs() {
        Harness h;
        InRoundProbe* probe = probeWithPlayers(h, {"Ann", "Bo", "Cy"});
        for (int chosen : {1, 2, 0, 2}) {
            tapTab(h, probe->tabs, chosen);
            QCOMPARE(probe->tabs->currentIndex(), chosen);
            QCOMPARE(tabsAsShown(h, h.shownOnScreen(), probe->tabs), onlyChosen(chosen, 3));
        }
    }

    // The screen's new content and the new tab's underline come in the same frame: the
    // first frame drawn after each change of score entry's player tabs and of the distance
    // screen's view tabs shows the chosen tab alone, at the stage's size and at twice it.
    void tabChangeIsDrawnInOneFrame_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("window");
        for (const QSize window : {QSize(640, 960), QSize(1280, 1920)}) {
            const QByteArray size =
                QByteArray::number(window.width()) + "x" + QByteArray::number(window.height());
            QTest::newRow("player tabs " + size) << int(SCORE_STATE) << window;
            QTest::newRow("view tabs " + size) << int(DISTANCES_STATE) << window;
        }
    }
    void tabChangeIsDrawnInOneFrame() {
        QFETCH(int, screen);
        QFETCH(QSize, window);
        Harness h;
        h.startLoggedIn(QStringLiteral("4712345678"));
        QVERIFY(h.startSampleRound(h.root()->currentRound, 4));
        h.app()->resize(window);
        h.open(screen);
        const QList<Toolkit::TabBar*> bars = h.widgets<Toolkit::TabBar>();
        QCOMPARE(bars.size(), 1);
        Toolkit::TabBar* tabs = bars.first();
        const int count = tabs->count();
        QVERIFY(count >= 3);
        // Every tab chosen after every other one.
        for (int from = 0; from < count; ++from)
            for (int to = 0; to < count; ++to) {
                if (to == from) continue;
                for (int chosen : {from, to}) {
                    if (tabs->currentIndex() == chosen) continue;
                    const QImage first = h.firstFrameAfter([&] { tapTab(h, tabs, chosen); });
                    QCOMPARE(tabs->currentIndex(), chosen);
                    QVERIFY(!first.isNull());
                    QCOMPARE(tabsAsShown(h, first, tabs), onlyChosen(chosen, count));
                }
            }
    }

    // Long names neither widen their tabs nor push others off the stage: every tab is a
    // third of the bar, and a tap over a player's dot (the centre of the tab) chooses him.
    void longNamesKeepEqualTabsUnderTheirDots() {
        Harness h;
        InRoundProbe* probe = probeWithPlayers(
            h, {"Bartholomew-Augustin", "Maximilianus-Ferdin", "Konstantinos-Panayi"});
        QCOMPARE(probe->tabs->tabText(0), QString("Bartholomew-Augustin"));
        const QRectF bar = probe->tabs->graphicsProxyWidget()->sceneBoundingRect();
        // Fixes the left edge, the top and the full stage width; the height is compared with
        // itself and so left open.
        QCOMPARE(bar, QRectF(0, 100, 640, bar.height()));
        for (int tab = 0; tab < 3; ++tab) {
            const QRect r = probe->tabs->tabRect(tab);
            // 640 does not divide by 3, so the edges are whole numbers near 0, 213 and 426, and
            // one unit of rounding is allowed. QRect::right() is the last unit inside the tab,
            // hence the 1 added in the message.
            QVERIFY2(qAbs(r.left() - tab * 640 / 3) <= 1 && qAbs(r.width() - 640 / 3) <= 1,
                     qPrintable(QStringLiteral("tab %1 spans %2 to %3")
                                    .arg(tab)
                                    .arg(r.left())
                                    .arg(r.right() + 1)));
        }
        // Begins with tab 2 because tab 0 is already selected, and a first tap there would prove
        // nothing.
        for (int tab : {2, 0, 1}) {
            h.tap(QPointF(RoundChrome::dotX(tab, 3) + 4, bar.bottom() - 6));
            QCOMPARE(probe->tabs->currentIndex(), tab);
            // currentPlayer is held as a double, so the index is converted for QCOMPARE, which
            // wants both sides of one type.
            QCOMPARE(h.root()->currentRound.currentPlayer, double(tab));
        }
        h.snap(QStringLiteral("long_names"));
    }
};

// Supplies main(). The moc output is included below it because a Q_OBJECT class defined in a
// source file needs its generated code in the same file.
QTEST_MAIN(InRoundChromeTest)
#include "tst_inround_chrome.moc"
