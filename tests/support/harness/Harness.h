#pragma once

#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class Tarvik;
class StateMachine;
struct RoundData;
class FakePositionSource;
class PortalStandIn;
class QWidget;

namespace Stage {
class Button;
class TextField;
} // namespace Stage
namespace Toolkit {
class TextInput;
class IconList;
class ProgressBar;
} // namespace Toolkit

// Drives the app as a user would: builds it on a temporary storage folder, taps
// points of the stage, types into inputs, waits for statements and web replies, and
// reads what the screens show and what lands in the tables. When TARVIK_SCREENSHOTS
// names a folder, a PNG of the stage is saved when each new screen's first frame is
// drawn (named after the test function, a counter and the screen code). Its storage, log,
// stand-in, waits and database reads (HarnessPlatform.cpp) need no screen: a platform test
// links only those (tarvik_harness_platform); the rest drives the app (tarvik_harness).
class Harness {
public:
    Harness();
    // Runs on a storage folder that outlives the harness (a later process, or a second
    // harness, starts on what this one left there).
    explicit Harness(const QString& storageFolder);
    ~Harness();

    QString storage() const { return m_storage; }

    // Starts the app (a later call restarts it on the same storage).
    void start();
    void stop();
    Tarvik* app() const { return m_app.get(); }
    StateMachine* root() const;
    FakePositionSource* positions() const { return m_positions; }
    int screen() const; // code of the screen shown, -1 before any

    // Starts on the stand-in portal with a stored user name (so the rounds menu is the
    // first screen) and waits until the tables exist.
    void startLoggedIn(const QString& user);
    // Opens a screen directly and lets it settle.
    void open(int code);

    // The local portal stand-in; every endpoint points at it once it is asked for.
    PortalStandIn* portal();

    // Processes events until the predicate holds (true) or the time is up (false).
    bool waitFor(const std::function<bool()>& condition, int ms = 5000);
    // Lets pending statements and queued events run.
    void settle(int ms = 30);
    bool waitForDatabase(int ms = 5000);
    bool waitForScreen(int code, int ms = 5000);

    // Counts since start(): screens built, statements ended (the creation chain's
    // included), and screens' web requests ended (a reply or a failure, not a drop).
    int screensBuilt() const { return m_screensBuilt; }
    int statementsDone() const { return m_statementsDone; }
    int repliesDone() const { return m_repliesDone; }
    // Waits until the count has reached the total: take the count, act, then wait for
    // count + N.
    bool waitForStatements(int total, int ms = 5000);
    bool waitForReplies(int total, int ms = 5000);

    // Shortens the web request time-out for this harness's life (restored after).
    void setRequestTimeout(int ms);

    // Input, in stage points.
    void tap(QPointF stagePoint);
    // A finger on the stage view, through touch events of a touch screen: a tap, and a
    // swipe that stops before it lifts (no flick). drag() is the same stroke with the mouse.
    void touchTap(QPointF stagePoint);
    void swipe(QPointF from, QPointF to);
    void drag(QPointF from, QPointF to);
    // Waits until no list scrolls or flicks on any more; false when one still does.
    bool waitForScrolling(int ms = 5000);
    // Taps the centre of the topmost visible button with that label that a tap there
    // reaches (not covered by another item); false when there is none.
    bool tapButton(const QString& label);
    void type(Toolkit::TextInput* input, const QString& text);
    // Taps the main or in-round menu bar's button of that label (the title bar may
    // repeat the same word).
    bool tapMenu(const QString& label);
    // Taps a row of a list as a finger would, through the stage; false without that row.
    bool tapRow(Toolkit::IconList* list, int row);
    // Taps the row of the topmost list that shows that label.
    bool tapRowLabelled(const QString& label);
    // Replaces an input's text as a user would: select all, erase, type.
    void retype(Toolkit::TextInput* input, const QString& text);

    // What the stage shows: the visible buttons and texts, bottom first, topmost last.
    QList<Stage::Button*> buttons() const;
    Stage::Button* button(const QString& label) const;
    QList<Stage::TextField*> textFields() const;
    QStringList texts() const; // labels of visible text fields and buttons
    bool shows(const QString& text) const;
    bool showsContaining(const QString& part) const;
    // The atlas pictures shown on their own (not as buttons) that overlap the area, by
    // name, bottom first, topmost last.
    QStringList pictures(const QRectF& stageArea) const;
    QList<Toolkit::TextInput*> inputs() const; // ordered top to bottom
    QList<Toolkit::IconList*> lists() const;
    // The topmost list shown, or none.
    Toolkit::IconList* list() const;
    bool waitForList(int ms = 5000);
    // The labels of a list's rows (of the topmost list when none is named).
    QStringList rows(Toolkit::IconList* list = nullptr) const;
    // The list lies between the title bar and the menu bar and hides neither bar's edge
    // (rounding to the list's own units may add half a point).
    static bool isBetweenTheBars(Toolkit::IconList* list);
    // The first progress bar shown, or none.
    Toolkit::ProgressBar* progressBar() const;
    template <class T> QList<T*> widgets() const;
    bool isVisibleOnStage(const QGraphicsItem* item) const;

    // Reads the database file directly (after settle()).
    QList<QVariantMap> query(const QString& sql, const QVariantList& params = {});
    // Writes to the database file directly; false when the statement fails.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Every row of a table, in table order.
    QList<QVariantMap> tableRows(const QString& table);

    // Seeding the tables as an earlier run would have left them (once the tables exist).
    // A player's columns left unset are stored as NULL, as when a statement names fewer.
    struct Player {
        QVariant name = {}, firstName = {}, lastName = {}, gender = {}, email = {}, phone = {},
                 hcp = {};
    };
    bool addPlayer(const Player& player);
    bool addClub(const QString& club, const QString& model, const QString& manufacturer,
                 const QString& distance);
    // A course row as the app stores the portal's reply to a course fetch (its own course
    // fetch rules), from a course record or from one of the stand-in's sample courses;
    // false when the record gives no row or the row is not stored.
    bool storeCourse(const QString& record);
    bool storeSampleCourse(const QString& name);
    // The text the course fetch stores for a sample course of the stand-in.
    QString sampleCourseText(const QString& name);
    // A round saved as the app saves the current round.
    bool saveRound(const RoundData& round);
    // A round set up for score entry on a stand-in sample course (RoundBuilder::startRound).
    bool startSampleRound(RoundData& round, int players, const QString& course);
    bool startSampleRound(RoundData& round, int players);

    // Saves a PNG of the stage when screenshots are asked for.
    void snap(const QString& name);
    // A fresh render of the stage, 640 by 960.
    QImage grab() const;
    // The window as painted, frame by frame: the screen's copy of it, not a fresh render
    // of the scene, so a region left out of an update still shows its old pixels. The
    // window as last painted once pending updates have been drawn, or as the first frame
    // drawn after the act left it (a null image when no frame came within a second).
    QImage shownOnScreen();
    QImage firstFrameAfter(const std::function<void()>& act);
    // Where a stage point lands in the window's pixels.
    QPoint onWindow(QPointF stagePoint) const;

    // The debug log since start (or since clearLog()).
    QStringList log() const;
    void clearLog();

private:
    QList<QGraphicsItem*> visibleItems() const;
    QList<QVariantMap> run(const QString& sql, const QVariantList& params, bool* done);

    std::optional<QTemporaryDir> m_dir; // only when no folder is given
    QString m_storage;                  // the temporary folder, or the one given
    std::shared_ptr<Tarvik> m_app;      // deletes a complete Tarvik wherever it is released
    FakePositionSource* m_positions = nullptr;
    PortalStandIn* m_portal = nullptr;
    int m_snapCount = 0;
    QString m_snapPending; // the screen whose first frame is still to be saved
    int m_screensBuilt = 0;
    int m_statementsDone = 0;
    int m_repliesDone = 0;
};

template <class T> QList<T*> Harness::widgets() const {
    QList<T*> found;
    for (QGraphicsItem* item : visibleItems()) {
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) {
            if (auto* w = qobject_cast<T*>(proxy->widget())) found.append(w);
        }
    }
    return found;
}
