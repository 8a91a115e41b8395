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
#include "platform/PixelRuns.h"
#include "platform/StageView.h"
#include "platform/Toolkit.h"

#include <QDirIterator>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgRenderer>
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

// A window of that size, once the view draws the stage at its scale.
void resizeWindow(Harness& h, const QSize& window) {
    h.app()->resize(window);
    const qreal scale = std::min(window.width() / 640.0, window.height() / 960.0) *
                        h.app()->view()->devicePixelRatioF();
    QVERIFY(h.waitFor([scale] { return qFuzzyCompare(Picture::viewScale(), scale); }));
    h.settle();
}

// What the topmost list shows: its rows in stage points, and the first row's icon as the
// view draws it, found in the view's pixels (its box in stage points and the pixels of
// the icon's column).
struct ListDrawn {
    QList<QRectF> rows;
    QRectF icon;
    QImage column;
};

ListDrawn drawnList(const Harness& h) {
    ListDrawn drawn;
    Toolkit::IconList* list = h.list();
    if (!list) return drawn;
    const QTransform toStage = list->graphicsProxyWidget()->sceneTransform();
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        drawn.rows.append(
            toStage.mapRect(QRectF(list->viewport()->mapTo(list, rect.topLeft()), rect.size())));
    }
    if (drawn.rows.isEmpty()) return drawn;
    StageView* view = h.app()->view();
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = view->devicePixelRatioF();
    const QTransform toView = view->viewportTransform() * QTransform::fromScale(ratio, ratio);
    // From the row's left edge to the gap before its label, inside the row's rule.
    const QRectF& first = drawn.rows.first();
    const QRect area = toView.mapRect(QRectF(first.left(), first.top() + 2, 80, first.height() - 6))
                           .toAlignedRect() &
                       shown.rect();
    drawn.column = shown.copy(area);
    const QRgb ground = shown.pixel(area.left() + 1, area.center().y());
    const auto differs = [ground](QRgb c) {
        return std::abs(qRed(c) - qRed(ground)) > 40 || std::abs(qGreen(c) - qGreen(ground)) > 40 ||
               std::abs(qBlue(c) - qBlue(ground)) > 40;
    };
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (differs(shown.pixel(x, y))) box |= QRect(x, y, 1, 1);
    drawn.icon = toView.inverted().mapRect(QRectF(box));
    return drawn;
}

// Pixels of two images of one size that differ by more than a few levels in a channel.
int pixelsApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                std::abs(qBlue(p) - qBlue(q)) > 8)
                ++apart;
        }
    return apart;
}

// A list screen with a few rows.
void openList(Harness& h, int code) {
    if (code == PLAYERS_STATE)
        for (const char* name : {"Ann", "Bo", "Cy", "Di", "Ed", "Fay"})
            QVERIFY(h.addPlayer({.name = name, .firstName = name, .lastName = name}));
    if (code == GOLFBAG_STATE)
        for (const char* club : {"Driver", "3 Wood", "5 Iron", "7 Iron", "9 Iron", "Putter"})
            QVERIFY(h.addClub(club, "X1", "Acme", "150"));
    h.open(code);
    QVERIFY(h.waitForList());
    QVERIFY(h.list()->count() >= 6);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    // A screen left before its background was rendered and opened again at once draws
    // that background from a rendering kept from then on, not as a vector each time.
    void aBackgroundShownAgainIsRenderedAndKept() {
        Harness h;
        h.startLoggedIn(USER);
        // A scale no rendering is kept at, whatever ran before in this process.
        resizeWindow(h, QSize(600, 900));
        RoundBuilder::playedSample(h.root()->currentRound, 4);
        h.open(SCORECARD_STATE);
        h.settle(); // drawn as a vector; its rendering is still to come
        auto* first = itemShowing<Stage::Image>(h, Assets::bg_scorecardTexture);
        QVERIFY(first && !first->drawing().keptRuns());
        h.open(STATISTICS_STATE);
        h.open(SCORECARD_STATE);
        h.settle();
        auto* again = itemShowing<Stage::Image>(h, Assets::bg_scorecardTexture);
        QVERIFY(again && again->drawing().keptRuns());
        h.open(STATISTICS_STATE);
        h.settle();
        // Both screens' backgrounds are kept now: flipping between them renders nothing.
        const int renders = Assets::renderCount();
        for (int i = 0; i < 3; ++i) {
            h.open(STATISTICS_STATE);
            h.open(SCORECARD_STATE);
        }
        h.settle();
        QCOMPARE(Assets::renderCount(), renders);
    }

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
                return background->drawing().keptRuns() &&
                       qFuzzyCompare(background->drawing().keptScale(), c.scale) &&
                       qFuzzyCompare(login->drawnPixmap().devicePixelRatio(), c.scale);
            }),
                     qPrintable(QString::number(c.scale)));
            QCOMPARE(Picture::viewScale(), c.scale);
            QCOMPARE(background->drawing().keptRuns()->size(),
                     QSize(qRound(640 * c.scale), qRound(960 * c.scale)));
            QCOMPARE(login->drawnPixmap().size(), (buttonPoints * c.scale).toSize());
            QCOMPARE(background->boundingRect().size(), QSizeF(640, 960));
            QCOMPARE(login->boundingRect().size(), buttonPoints);
        }
    }

    void iconListsAreDrawnInStagePoints_data() {
        QTest::addColumn<int>("screen");
        QTest::newRow("players") << PLAYERS_STATE;
        QTest::newRow("golf bag") << GOLFBAG_STATE;
    }

    // A list's rows and icons keep their size in stage points at every window size, as
    // every other picture does: only their pixels change.
    void iconListsAreDrawnInStagePoints() {
        QFETCH(int, screen);
        Harness h;
        h.startLoggedIn(USER);
        openList(h, screen);
        const ListDrawn stage = drawnList(h);
        QVERIFY(!stage.icon.isEmpty());
        for (const QSize window : {QSize(540, 810), QSize(480, 720), QSize(1080, 1620)}) {
            resizeWindow(h, window);
            h.open(MAIN_MENU_STATE);
            h.open(screen);
            QVERIFY(h.waitForList());
            const ListDrawn drawn = drawnList(h);
            const QString at = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
            QCOMPARE(drawn.rows.size(), stage.rows.size());
            for (qsizetype row = 0; row < drawn.rows.size(); ++row)
                QVERIFY2(std::abs(drawn.rows.at(row).bottom() - stage.rows.at(row).bottom()) < 0.01,
                         qPrintable(QStringLiteral("%1: row %2 ends at %3, not %4")
                                        .arg(at)
                                        .arg(row)
                                        .arg(drawn.rows.at(row).bottom())
                                        .arg(stage.rows.at(row).bottom())));
            // Its edges found within a pixel of the window's.
            const qreal pixel = 640.0 / window.width();
            QVERIFY2(std::abs(drawn.icon.width() - stage.icon.width()) <= 2 * pixel &&
                         std::abs(drawn.icon.height() - stage.icon.height()) <= 2 * pixel &&
                         std::abs(drawn.icon.top() - stage.icon.top()) <= 2 * pixel,
                     qPrintable(QStringLiteral("%1: icon %2 by %3 at %4, not %5 by %6 at %7")
                                    .arg(at)
                                    .arg(drawn.icon.width())
                                    .arg(drawn.icon.height())
                                    .arg(drawn.icon.top())
                                    .arg(stage.icon.width())
                                    .arg(stage.icon.height())
                                    .arg(stage.icon.top())));
        }
    }

    // A list built at one window size and shown at another is drawn as one built there:
    // the same rows, the icon rendered again at the new scale.
    void iconListsFollowAResize_data() {
        QTest::addColumn<QSize>("built");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("grown to twice") << QSize(640, 960) << QSize(1280, 1920);
        QTest::newRow("grown from a smaller phone") << QSize(540, 810) << QSize(640, 960);
        QTest::newRow("shrunk") << QSize(640, 960) << QSize(480, 720);
    }

    void iconListsFollowAResize() {
        QFETCH(QSize, built);
        QFETCH(QSize, shown);
        Harness h;
        h.startLoggedIn(USER);
        resizeWindow(h, built);
        openList(h, PLAYERS_STATE);
        resizeWindow(h, shown);
        const ListDrawn resized = drawnList(h);
        h.open(MAIN_MENU_STATE);
        h.open(PLAYERS_STATE);
        QVERIFY(h.waitForList());
        const ListDrawn fresh = drawnList(h);
        QCOMPARE(resized.rows, fresh.rows);
        QVERIFY(!fresh.column.isNull());
        const int apart = pixelsApart(resized.column, fresh.column);
        QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels apart").arg(apart)));
    }

    void eitherPathDrawsTheSamePixels_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<qreal>("top");
        // The stage starts at x 16.67 of the window.
        QTest::newRow("skins card, stage off the pixel grid")
            << QSize(700, 1000) << QStringLiteral(":/backgrounds/bg_skins.svg") << 0.0;
        // The picture's top falls at y 156.09.
        QTest::newRow("green, below the top")
            << QSize(540, 810) << QStringLiteral(":/green.svg") << 185.0;
    }

    // A large picture is drawn as a vector on its first frames and from its kept rendering
    // after: a screen's pixels are the same either way.
    void eitherPathDrawsTheSamePixels() {
        QFETCH(QSize, window);
        QFETCH(QString, resource);
        QFETCH(qreal, top);
        Assets::init();
        QGraphicsScene scene(0, 0, 640, 960);
        StageView view(&scene);
        auto* image = new Stage::Image(Picture(resource));
        image->setPos(0, top);
        scene.addItem(image);
        view.show();
        // Through another scale: no rendering is kept at the window's, whatever ran before.
        view.resize(window / 2);
        view.resize(window);
        const QImage vector = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image->drawing().keptRuns());
        QVERIFY(QTest::qWaitFor([image] { return image->drawing().keptRuns() != nullptr; }));
        const QImage kept = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int apart = pixelsApart(vector, kept);
        QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels apart").arg(apart)));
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
    // rendering; a full-stage one keeps runs of equal pixels, far less than its pixels;
    // small pictures keep four bytes a pixel.
    void backgroundsKeepNoMoreThanTheyShow() {
        Harness h;
        h.startLoggedIn(USER);
        RoundBuilder::playedSample(h.root()->currentRound, 4);
        h.open(SCORE_STATE);
        h.settle();
        auto* white = itemShowing<Stage::Image>(h, Assets::bg_whiteTexture);
        QVERIFY(white);
        QCOMPARE(Assets::bg_whiteTexture.plainColor(), std::optional<QColor>(Qt::white));
        QVERIFY(white->drawing().keptPixmap().isNull());

        h.open(DISTANCES_STATE);
        h.settle();
        auto* blank = itemShowing<Stage::Image>(h, Assets::bg_blankTexture);
        QVERIFY(blank && h.waitFor([blank] { return blank->drawing().keptRuns() != nullptr; }));
        QVERIFY(!Assets::bg_blankTexture.plainColor());
        QCOMPARE(blank->drawing().keptRuns()->size(), QSize(640, 960));
        QVERIFY(blank->drawing().keptRuns()->isOpaque());
        QVERIFY2(blank->drawing().keptRuns()->bytes() < 640 * 960 * 4 / 16,
                 qPrintable(QString::number(blank->drawing().keptRuns()->bytes())));
        // What the screen shows is the picture itself, pixel for pixel.
        const QImage shown =
            h.app()->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn =
            Assets::bg_blankTexture.renderedOnce(1).toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint at : {QPoint(5, 838), QPoint(320, 840), QPoint(634, 842)})
            QCOMPARE(shown.pixel(at), drawn.pixel(at));
        QCOMPARE(PictureDrawing(Assets::tarvik.get("btn_orange")).renderNow().depth(), 32);
    }

    // A picture's size is read from its first element; the renderer, which reads all of
    // it, agrees for every picture the app has.
    void sizesAgreeWithTheRenderer() {
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int pictures = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QCOMPARE(Picture(path).size(), QSizeF(QSvgRenderer(path).defaultSize()));
            ++pictures;
        }
        QVERIFY(pictures > 40);
    }

    void pixelRunsGiveBackWhatTheyPacked_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QRect>("area");
        const auto painted = [](QImage::Format format, auto draw) {
            QImage image(97, 61, format);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
            return image;
        };
        const QImage flat = painted(
            QImage::Format_RGB32, [](QPainter& p) { p.fillRect(0, 0, 97, 61, QColor(0x1f4d2b)); });
        const QImage shapes = painted(QImage::Format_ARGB32_Premultiplied, [](QPainter& p) {
            p.fillRect(10, 5, 60, 20, QColor(200, 30, 30, 128));
            p.drawEllipse(QRectF(30.5, 12.3, 40, 33));
            p.drawText(QRectF(0, 30, 97, 30), QStringLiteral("Hole 18"));
        });
        QImage noise(53, 7, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y,
                               qPremultiply(qRgba((x * 37 + y * 11) % 256, x % 3 ? 0 : 90, y * 30,
                                                  (x * 7) % 256)));
        QTest::newRow("one colour, whole") << flat << flat.rect();
        QTest::newRow("one colour, inside") << flat << QRect(13, 2, 40, 9);
        QTest::newRow("shapes, whole") << shapes << shapes.rect();
        QTest::newRow("shapes, across runs") << shapes << QRect(31, 11, 17, 30);
        QTest::newRow("shapes, past the edges") << shapes << QRect(-5, -5, 60, 200);
        QTest::newRow("no two alike, whole") << noise << noise.rect();
        QTest::newRow("no two alike, one column") << noise << QRect(20, 0, 1, 7);
        QTest::newRow("a three-byte image")
            << flat.convertToFormat(QImage::Format_RGB888) << QRect(1, 1, 5, 5);
    }

    void pixelRunsGiveBackWhatTheyPacked() {
        QFETCH(QImage, image);
        QFETCH(QRect, area);
        const PixelRuns runs = PixelRuns::pack(image);
        QCOMPARE(runs.size(), image.size());
        const QRect inside = area & image.rect();
        const QImage back = runs.unpack(area);
        QCOMPARE(back.size(), inside.size());
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 image.copy(inside).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Packed in bands of five rows (the last one short), it is the same.
        PixelRuns banded;
        for (int top = 0; top < image.height(); top += 5)
            banded.append(image.copy(0, top, image.width(), 5), image.height() - top);
        banded.finish();
        QCOMPARE(banded.size(), image.size());
        QCOMPARE(banded.unpack(area), back);
        bool opaque = true;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                opaque = opaque && qAlpha(argb.pixel(x, y)) == 255;
        QCOMPARE(runs.isOpaque(), opaque);
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
