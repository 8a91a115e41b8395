/*
 * Runs the real application inside a test and drives it as a user would, with mouse and touch
 * events sent to the view, then reads back what the stage shows. start() builds the app and hooks
 * its signals; those hooks advance the counters that the waitFor methods poll and take a picture
 * of a new screen. Queries about the stage go through visibleItems(), which yields items in
 * stacking order, so searches for a button can prefer the topmost. Points passed in are stage
 * coordinates on a 640 by 960 stage and are converted to view pixels just before an event is sent.
 */
#include "Harness.h"

#include "app/ScreenTable.h"
#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/PositionSource.h"
#include "platform/SettingsStore.h"
#include "platform/StageView.h"
#include "platform/Storage.h"
#include "platform/Toolkit.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QScroller>
#include <QTest>
#include <QTimer>
#include <algorithm>

// Can be called again within a test to restart the app: the running one is stopped first and the
// same storage directory is set again before the new one is built. It returns once the app is
// ready and its default settings are written, or when that wait runs out.
void Harness::start() {
    stop();
    Storage::setDirectory(m_storage);
    // The counters begin again here, so totals given to waitForStatements() and waitForReplies()
    // count from the latest start.
    m_screensBuilt = m_statementsDone = m_repliesDone = 0;
    m_app = std::make_shared<Tarvik>(screenTable());
    m_app->resize(640, 960);
    m_app->show();
    // Qt finds the window under a touch, and a list's held-back press, through the screen.
    if (!m_app->screen()->geometry().contains(m_app->frameGeometry()))
        qWarning("The screen does not hold the window: touches off it are lost. Run the tests "
                 "through ctest, or with QT_QPA_PLATFORM="
                 "offscreen:configfile=tests/support/offscreen-screen.json");
    StateMachine* root = m_app->root();
    // The root is built inside the constructor; attach the fake source straight after.
    m_positions = new FakePositionSource;
    root->setPositionSource(m_positions);
    // The first screen was built inside the constructor too.
    m_screensBuilt = root->currentScreen() ? 1 : 0;
    // The screenChanged hook below is connected too late for the first screen, so its picture is
    // requested by hand.
    if (root->currentScreen())
        m_snapPending = QStringLiteral("screen%1").arg(root->currentScreenCode());
    // With the app as context object, these connections end when it is destroyed, and a restarted
    // app is not counted twice.
    QObject::connect(root, &StateMachine::screenChanged, m_app.get(), [this](int code) {
        ++m_screensBuilt;
        m_snapPending = QStringLiteral("screen%1").arg(code);
    });
    // Statements that ended before this connection was made are not in the count.
    QObject::connect(&root->conn, &SqlConnection::statementEnded, m_app.get(),
                     [this] { ++m_statementsDone; });
    QObject::connect(root, &StateMachine::requestEnded, m_app.get(), [this] { ++m_repliesDone; });
    // The picture of a new screen is taken when its first frame is drawn.
    QObject::connect(m_app->view(), &StageView::frameDrawn, m_app.get(), [this] {
        // Frames without a pending name are ignored. The name is cleared before snap() runs, so
        // one screen change gives one picture however many frames follow.
        if (m_snapPending.isEmpty()) return;
        const QString name = m_snapPending;
        m_snapPending.clear();
        snap(name);
    });
    // A first start writes its settings just after its first frame.
    waitFor([this] { return m_app->isReady() && !UserSettings::defaultsPending(); });
}

// The storage directory has to be set before the user name is written, because start() sets it too
// late for that. The name is then already stored when the app is constructed.
void Harness::startLoggedIn(const QString& user) {
    Storage::setDirectory(m_storage);
    SettingsStore().setText(QStringLiteral("userName"), user);
    portal();
    start();
    waitForDatabase();
}

void Harness::open(int code) {
    root()->changeState(code);
    settle();
}

// Null until an app has been started, which screen() turns into -1 and waitForDatabase() treats as
// not ready yet.
StateMachine* Harness::root() const {
    return m_app ? m_app->root() : nullptr;
}

int Harness::screen() const {
    return root() ? root()->currentScreenCode() : -1;
}

// A failed connection ends the wait as well, so true means the outcome is known, not that the
// database can be used.
bool Harness::waitForDatabase(int ms) {
    return waitFor(
        [this] { return root() && (root()->isDatabaseReady() || root()->conn.hasFailed()); }, ms);
}

bool Harness::waitForScreen(int code, int ms) {
    return waitFor([this, code] { return screen() == code; }, ms);
}

// The total is absolute, not a number of further statements: if 3 have ended and the test expects
// 2 more, pass 5. Statements that ended before the call therefore still count.
bool Harness::waitForStatements(int total, int ms) {
    return waitFor([this, total] { return m_statementsDone >= total; }, ms);
}

bool Harness::waitForReplies(int total, int ms) {
    return waitFor([this, total] { return m_repliesDone >= total; }, ms);
}

// Call after start(). The event goes to the viewport, not to an item, so whatever lies topmost at
// the point receives it, as with a real press.
void Harness::tap(QPointF stagePoint) {
    QWidget* viewport = m_app->view()->viewport();
    const QPoint p = m_app->view()->stageToView(stagePoint);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p, 10);
    QCoreApplication::processEvents();
}

namespace {

// One touch screen for every harness: Qt keeps the devices it is told of until the end.
QPointingDevice* touchScreen() {
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

// A stroke moves for at least 8 x 16 = 128 ms and then rests for 200 ms, about a third of a second
// in all.
constexpr int STROKE_STEPS = 8;
constexpr int FRAME_MS = 16;
constexpr int HOLD_MS = 200;

// A stroke across the stage: pressed, moved in even steps a frame apart (Qt's mouse and touch
// helpers only stamp their events, and a list's scrolling measures speed by the clock), then
// held still a moment before it lifts, so a list stops where the stroke left it.
template <class Press, class Move, class Lift>
void stroke(StageView* view, QPointF from, QPointF to, Press press, Move move, Lift lift) {
    press(view->stageToView(from));
    // From (320, 800) to (320, 400) the steps are 50 points: the first move goes to y 750 and the
    // eighth exactly to 400, where the lift follows.
    for (int i = 1; i <= STROKE_STEPS; ++i) {
        QTest::qWait(FRAME_MS);
        move(view->stageToView(from + (to - from) * i / STROKE_STEPS));
    }
    QTest::qWait(HOLD_MS);
    lift(view->stageToView(to));
    QCoreApplication::processEvents();
}

} // namespace

void Harness::touchTap(QPointF stagePoint) {
    QWidget* viewport = m_app->view()->viewport();
    const QPoint p = m_app->view()->stageToView(stagePoint);
    QTest::touchEvent(viewport, touchScreen()).press(0, p, viewport);
    QTest::qWait(FRAME_MS);
    QTest::touchEvent(viewport, touchScreen()).release(0, p, viewport);
    QCoreApplication::processEvents();
}

void Harness::swipe(QPointF from, QPointF to) {
    QWidget* viewport = m_app->view()->viewport();
    stroke(
        m_app->view(), from, to,
        [&](QPoint p) { QTest::touchEvent(viewport, touchScreen()).press(0, p, viewport); },
        [&](QPoint p) { QTest::touchEvent(viewport, touchScreen()).move(0, p, viewport); },
        [&](QPoint p) { QTest::touchEvent(viewport, touchScreen()).release(0, p, viewport); });
}

void Harness::drag(QPointF from, QPointF to) {
    QWidget* viewport = m_app->view()->viewport();
    stroke(
        m_app->view(), from, to,
        [&](QPoint p) { QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, p); },
        [&](QPoint p) { QTest::mouseMove(viewport, p); },
        [&](QPoint p) { QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p); });
}

// With no active scroller all_of is true at once, so calling this after a gesture that scrolled
// nothing does not stall.
bool Harness::waitForScrolling(int ms) {
    return waitFor(
        [] {
            const QList<QScroller*> scrollers = QScroller::activeScrollers();
            return std::all_of(scrollers.begin(), scrollers.end(), [](QScroller* scroller) {
                return scroller->state() == QScroller::Inactive;
            });
        },
        ms);
}

// Where an item stands in the stacking order: its z value and place among its
// siblings, from the top-level item down.
static QList<QPair<qreal, int>> stackingPath(const QGraphicsItem* item) {
    // Paths compare element by element from the top-level item down. A parent's path is the
    // beginning of its child's, so the parent sorts first and the child counts as lying above it.
    QList<QPair<qreal, int>> path;
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        const int index =
            i->parentItem() ? static_cast<int>(i->parentItem()->childItems().indexOf(i)) : 0;
        path.prepend({i->zValue(), index});
    }
    return path;
}

QList<QGraphicsItem*> Harness::visibleItems() const {
    QList<QGraphicsItem*> result;
    if (!m_app) return result;
    for (QGraphicsItem* item : m_app->scene()->items())
        if (isVisibleOnStage(item)) result.append(item);
    // Bottom first, topmost last.
    std::stable_sort(result.begin(), result.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return stackingPath(a) < stackingPath(b);
    });
    return result;
}

// A hidden or fully transparent ancestor hides the item too. Position and covering are not
// considered: an item outside the stage or beneath another still counts as visible.
bool Harness::isVisibleOnStage(const QGraphicsItem* item) const {
    if (!item || !item->isVisible()) return false;
    for (const QGraphicsItem* p = item; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() <= 0) return false;
    return item->scene() != nullptr;
}

QList<Stage::Button*> Harness::buttons() const {
    QList<Stage::Button*> found;
    for (QGraphicsItem* item : visibleItems())
        if (auto* b = dynamic_cast<Stage::Button*>(item)) found.append(b);
    return found;
}

Stage::Button* Harness::button(const QString& label) const {
    // The topmost button of that label that a tap on its centre reaches.
    const QList<Stage::Button*> all = buttons();
    Stage::Button* fallback = nullptr;
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        Stage::Button* b = *it;
        if (b->label() != label) continue;
        // Kept in case no button of this label can be reached at its centre, for example when
        // another item covers it. The caller then still gets the topmost match.
        if (!fallback) fallback = b;
        const QPointF centre = b->mapToScene(b->boundingRect().center());
        // The item hit may be a part inside the button, so its parents are climbed until the
        // button itself is found.
        for (QGraphicsItem* top = m_app->scene()->itemAt(centre, QTransform()); top;
             top = top->parentItem())
            if (top == b) return b;
    }
    return fallback;
}

// True means that a button of this label was found and its centre tapped. Since button() can
// return a covered one, another item may have received the tap.
bool Harness::tapButton(const QString& label) {
    Stage::Button* b = button(label);
    if (!b) return false;
    tap(b->mapToScene(b->boundingRect().center()));
    return true;
}

// Considers buttons whose origin lies in the lowest 100 points of the stage, from y 860 down.
// Unlike tapButton(), it returns false without tapping when every match is covered.
bool Harness::tapMenu(const QString& label) {
    for (Stage::Button* b : buttons()) {
        if (b->label() != label || b->scenePos().y() < 860) continue;
        // A finger reaches only the topmost item that takes a press: a menu bar under the
        // selection bar is not tapped through it.
        const QPointF centre = b->mapToScene(b->boundingRect().center());
        for (QGraphicsItem* item : m_app->scene()->items(centre)) {
            // Items that take no left press let it through, so the search goes on to the one
            // below.
            if (!(item->acceptedMouseButtons() & Qt::LeftButton)) continue;
            // An item inside the button counts as the button; a foreign one that takes the press
            // rules this button out, and the next with the same label is tried.
            if (item != b && !b->isAncestorOf(item)) break;
            tap(centre);
            return true;
        }
    }
    return false;
}

bool Harness::tapRow(Toolkit::IconList* list, int row) {
    if (!list || row < 0 || row >= list->count()) return false;
    // Scrolling comes first because visualItemRect() gives the row's place at the current scroll
    // position; a row out of view would be tapped outside the list.
    list->scrollToItem(list->item(row));
    const QRect rect = list->visualItemRect(list->item(row));
    // The row's centre goes from viewport to list coordinates, then through the proxy to the
    // scene, which also applies the scale the list is shown at.
    const QPoint inList = list->viewport()->mapTo(list, rect.center());
    tap(list->graphicsProxyWidget()->mapToScene(QPointF(inList)));
    return true;
}

// Takes the first row whose whole text equals the label. Without a list on display rows() is
// empty, the index is -1 and the result is false.
bool Harness::tapRowLabelled(const QString& label) {
    Toolkit::IconList* shown = list();
    const int row = static_cast<int>(rows(shown).indexOf(label));
    return row >= 0 && tapRow(shown, row);
}

void Harness::type(Toolkit::TextInput* input, const QString& text) {
    input->setFocus();
    QTest::keyClicks(input, text);
    QCoreApplication::processEvents();
}

// Selects the whole content and deletes it before typing, so an empty text just clears the input.
void Harness::retype(Toolkit::TextInput* input, const QString& text) {
    input->setFocus();
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Backspace);
    if (!text.isEmpty()) type(input, text);
}

QList<Stage::TextField*> Harness::textFields() const {
    QList<Stage::TextField*> found;
    for (QGraphicsItem* item : visibleItems())
        if (auto* t = dynamic_cast<Stage::TextField*>(item)) found.append(t);
    return found;
}

QStringList Harness::texts() const {
    QStringList found;
    for (QGraphicsItem* item : visibleItems()) {
        if (auto* t = dynamic_cast<Stage::TextField*>(item))
            found.append(t->text());
        else if (auto* b = dynamic_cast<Stage::Button*>(item))
            found.append(b->label());
    }
    return found;
}

bool Harness::shows(const QString& text) const {
    return texts().contains(text);
}

bool Harness::showsContaining(const QString& part) const {
    const QStringList all = texts();
    return std::any_of(all.begin(), all.end(), [&](const QString& t) { return t.contains(part); });
}

QStringList Harness::pictures(const QRectF& stageArea) const {
    QHash<QString, QString> names;
    // Maps resources back to asset names, since a picture on the stage is identified by its
    // resource. Pictures that match no asset are left out below.
    for (const QString& name : Assets::tarvik.names())
        names.insert(Assets::tarvik.get(name).resource(), name);
    QStringList found;
    for (QGraphicsItem* item : visibleItems()) {
        auto* picture = dynamic_cast<Stage::Image*>(item);
        if (!picture || !picture->sceneBoundingRect().intersects(stageArea)) continue;
        const QString name = names.value(picture->picture().resource());
        if (!name.isEmpty()) found.append(name);
    }
    return found;
}

// Ordered from the top of the stage down, so an index follows the reading order of a form rather
// than the stacking order. Inputs at the same height keep their stacking order.
QList<Toolkit::TextInput*> Harness::inputs() const {
    QList<QPair<qreal, Toolkit::TextInput*>> found;
    for (QGraphicsItem* item : visibleItems())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
            if (auto* input = qobject_cast<Toolkit::TextInput*>(proxy->widget()))
                found.append({proxy->scenePos().y(), input});
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Toolkit::TextInput*> result;
    for (const auto& p : found)
        result.append(p.second);
    return result;
}

QList<Toolkit::IconList*> Harness::lists() const {
    return widgets<Toolkit::IconList>();
}

Toolkit::IconList* Harness::list() const {
    const QList<Toolkit::IconList*> shown = lists();
    return shown.isEmpty() ? nullptr : shown.last();
}

bool Harness::waitForList(int ms) {
    return waitFor([this] { return list() != nullptr; }, ms);
}

// A null list stands for the one list() finds; if there is none either, the result is empty.
QStringList Harness::rows(Toolkit::IconList* of) const {
    if (!of) of = list();
    QStringList labels;
    if (of)
        for (int i = 0; i < of->count(); ++i)
            labels.append(of->rowText(i));
    return labels;
}

bool Harness::isBetweenTheBars(Toolkit::IconList* of) {
    const QRectF area = of->graphicsProxyWidget()->sceneBoundingRect();
    // The half point of tolerance lets a bottom edge pass that lands a fraction below the bar's
    // top.
    return area.top() >= Chrome::TITLE_BAR_HEIGHT && area.bottom() <= Chrome::MENU_BAR_TOP + 0.5;
}

Toolkit::ProgressBar* Harness::progressBar() const {
    const QList<Toolkit::ProgressBar*> bars = widgets<Toolkit::ProgressBar>();
    return bars.isEmpty() ? nullptr : bars.first();
}

// Renders the scene itself at one pixel per stage point, so window size and overlapping windows
// have no effect. Whatever the scene leaves unpainted stays black.
QImage Harness::grab() const {
    QImage image(640, 960, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    m_app->scene()->render(&painter, QRectF(0, 0, 640, 960), QRectF(0, 0, 640, 960));
    return image;
}

// Reads the window's pixels from the screen, unlike grab(), which draws the scene anew; this shows
// what was really painted.
QImage Harness::shownOnScreen() {
    QTest::qWait(50); // let pending updates paint
    QWidget* window = m_app->window();
    return window->screen()->grabWindow(window->winId()).toImage();
}

QImage Harness::firstFrameAfter(const std::function<void()>& act) {
    QImage frame;
    QWidget* window = m_app->window();
    // Read as the frame is drawn, before anything else can paint over it.
    const QMetaObject::Connection drawn =
        QObject::connect(m_app->view(), &StageView::frameDrawn, m_app.get(), [&] {
            if (frame.isNull()) frame = window->screen()->grabWindow(window->winId()).toImage();
        });
    act();
    waitFor([&] { return !frame.isNull(); }, 1000);
    // The slot refers to local variables, so it has to be disconnected before they go out of
    // scope. If no frame came within a second, the returned image is null.
    QObject::disconnect(drawn);
    return frame;
}

QPoint Harness::onWindow(QPointF stagePoint) const {
    StageView* view = m_app->view();
    return view->viewport()->mapTo(view->window(), view->stageToView(stagePoint));
}

void Harness::snap(const QString& name) {
    // Pictures are written only when this variable names a directory; otherwise the call does
    // nothing.
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOTS");
    if (dir.isEmpty() || !m_app) return;
    QDir().mkpath(dir);
    const QString test =
        QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "app");
    // The third picture of a run, taken in the test function controls for screen 12, becomes
    // controls-03-screen12.png. The running number keeps names distinct when a screen is shown
    // twice.
    grab().save(QDir(dir).filePath(QStringLiteral("%1-%2-%3.png")
                                       .arg(test)
                                       .arg(++m_snapCount, 2, 10, QLatin1Char('0'))
                                       .arg(name)));
}
