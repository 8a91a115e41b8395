// Pictures are turned into pixels at the scale the view draws the stage at, follow it when
// the window is resized, and stay within the picture cache's bound however many screens
// are visited.
#include "Harness.h"
#include "RoundBuilder.h"
#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Display.h"
#include "platform/Picture.h"

#include <QGraphicsScene>
#include <QTest>

using namespace GameConstants;

namespace {

const QString USER = QStringLiteral("4712345678");

template <class Item> Item* itemShowing(const Harness& h, const Picture& picture) {
    for (QGraphicsItem* item : h.app()->scene()->items())
        if (auto* found = dynamic_cast<Item*>(item))
            if (found->picture() == picture && h.isVisibleOnStage(found)) return found;
    return nullptr;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void picturesFollowTheViewScale() {
        Harness h;
        h.start();
        QVERIFY(h.waitForScreen(LOGIN_STATE));
        auto* background = itemShowing<Stage::Image>(h, Assets::bg_blankTexture);
        auto* login = itemShowing<Stage::Button>(h, Assets::tarvik.get("btn_orange"));
        QVERIFY(background && login);
        // Drawn larger than its picture: rendered at the size it is drawn.
        const QSizeF buttonPoints = login->boundingRect().size();
        QVERIFY(buttonPoints != login->picture().size());

        struct Case {
            QSize window;
            qreal scale;
        };
        // The stage as it is, a phone's full screen, and back: each time what is drawn is
        // rendered again at the new scale, while the items keep their size in points.
        for (const Case& c : {Case{{640, 960}, 1.0}, Case{{1080, 1620}, 1.6875},
                              Case{{480, 720}, 0.75}, Case{{640, 960}, 1.0}}) {
            h.app()->resize(c.window);
            QVERIFY2(h.waitFor([&] {
                return qFuzzyCompare(background->drawnPixmap().devicePixelRatio(), c.scale) &&
                       qFuzzyCompare(login->drawnPixmap().devicePixelRatio(), c.scale);
            }),
                     qPrintable(QString::number(c.scale)));
            QCOMPARE(Picture::viewScale(), c.scale);
            QCOMPARE(background->drawnPixmap().size(),
                     QSize(qRound(640 * c.scale), qRound(960 * c.scale)));
            QCOMPARE(login->drawnPixmap().size(), (buttonPoints * c.scale).toSize());
            QCOMPARE(background->boundingRect().size(), QSizeF(640, 960));
            QCOMPARE(login->boundingRect().size(), buttonPoints);
        }
    }

    void cacheStaysWithinItsBoundAcrossScreens() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 4);
        const qint64 bound = Picture::cacheBound();
        QVERIFY(bound > 0);
        for (int code : {SCORE_STATE, DISTANCES_STATE, SCORECARD_STATE, STATISTICS_STATE,
                         GAMES_STATE, STATISTICS_SUMMARY_STATE, MAIN_MENU_STATE, SETTINGS_STATE,
                         HELP_STATE, INFO_STATE, COURSES_STATE, PLAYERS_STATE}) {
            h.open(code);
            h.settle();
            QVERIFY2(Picture::cachedBytes() <= bound,
                     qPrintable(QStringLiteral("%1 bytes kept after screen %2")
                                    .arg(Picture::cachedBytes())
                                    .arg(code)));
        }
        // Going back and forth between two round views renders nothing after the first
        // visit of each.
        h.open(SCORECARD_STATE);
        h.settle();
        h.open(STATISTICS_STATE);
        h.settle();
        const int renders = Assets::renderCount();
        for (int i = 0; i < 5; ++i) {
            h.open(SCORECARD_STATE);
            h.settle();
            h.open(STATISTICS_STATE);
            h.settle();
        }
        QCOMPARE(Assets::renderCount(), renders);
    }

    // Backgrounds cost what they need: score entry's plain white is a fill and keeps no
    // rendering; an opaque one keeps three bytes a pixel; one with see-through parts four.
    void backgroundsKeepNoMoreThanTheyShow() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 4);
        h.open(SCORE_STATE);
        h.settle();
        auto* white = itemShowing<Stage::Image>(h, Assets::bg_whiteTexture);
        QVERIFY(white);
        QCOMPARE(Assets::bg_whiteTexture.plainColor(), std::optional<QColor>(Qt::white));
        QVERIFY(white->drawnPixmap().isNull());

        h.open(DISTANCES_STATE);
        h.settle();
        auto* blank = itemShowing<Stage::Image>(h, Assets::bg_blankTexture);
        QVERIFY(blank && !blank->drawnPixmap().isNull());
        QVERIFY(!Assets::bg_blankTexture.plainColor());
        QCOMPARE(blank->drawnPixmap().depth(), 24);
        QCOMPARE(blank->drawnPixmap().size(), QSize(640, 960));
        QCOMPARE(Assets::tarvik.get("btn_orange").pixmap().depth(), 32);
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
