#pragma once

#include "core/RoundSave.h"
#include "core/ScreenEntry.h"
#include "objects/RoundData.h"
#include "platform/SqlConnection.h"

#include <QGraphicsObject>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class HttpRequest;
class QGraphicsScene;
class Network;
class PositionSource;
class Screen;
class StageView;

namespace Stage {
class TextField;
}

// The root of the display tree: holds the shared state, the one database connection,
// the one current round and the screen shown, and swaps screens by screen code.
class StateMachine : public QObject {
    Q_OBJECT
public:
    using ScreenFactory = ::ScreenFactory;

    // The root builds the screens of that table, and only those (and a test's own).
    StateMachine(QGraphicsScene* scene, ScreenTable screens, QObject* parent = nullptr);
    ~StateMachine() override;

    // Shared state, read and written by the screens.
    RoundData currentRound;
    SqlConnection conn;
    QString folder; // the storage directory
    QString dbFile; // folder/Tarvik.db
    int currentState = 0;
    double playMode = 1;
    double unit = 1;
    QString unitLabel = QStringLiteral("m");
    bool livescore = true;
    bool blackout = false;
    QString currentPlayerName;
    QString currentCourseName;
    QString currentClub;
    QString lastUsedClubManufacturer;
    bool shotTrackingInProgress = false;
    double startTrackingCoordinateLat = std::numeric_limits<double>::quiet_NaN();
    double startTrackingCoordinateLong = std::numeric_limits<double>::quiet_NaN();
    double currentTrackingPositionLat = std::numeric_limits<double>::quiet_NaN();
    double currentTrackingPositionLong = std::numeric_limits<double>::quiet_NaN();
    int currentVerticalScrollPosition = 0;
    bool changesMadeToScore = false;
    // Writes the current round into `rounds` and says so when it cannot.
    RoundSave roundSave{this};
    // Why the course download just ended without storing its course: the course list
    // shows it on one line when it is built (and clears it), as the download screen is
    // gone by the time the answer comes.
    QString courseDownloadNotice;

    // Start steps; run once, when the root is added to the stage.
    void init();
    // The entry object calls this once the first frame has been drawn.
    void firstFrameDrawn();
    // Destroys the screen shown and builds the screen of that code. A code without a
    // screen changes nothing.
    void changeState(int state);

    // The settings that the root holds as well as the store: each writes the store and
    // sets the root's field(s) to match, in one step. The distance screen's unit button
    // switches with storeUnit(!UserSettings::unit.get()).
    void storeUnit(bool metres); // unit 1 and "m", or YARD and "y"
    void storeBlackout(bool on);
    void storeLivescore(bool on);
    // One line over whatever screen is shown, for a few seconds (a later call keeps it up):
    // something the user did is not stored on this device. Lines of different notices
    // stand one under the other on one card.
    void showNotice(const QString& line);

    // The login's outcome: the name goes to the store and is kept for this run, so a store
    // that cannot keep it still leaves the user logged in until the app ends.
    void storeUserName(const QString& user);

    // Services the screens reach through the root.
    QGraphicsScene* scene() const { return m_scene; }
    // Made on first use: a start that sends nothing never sets up the network stack.
    Network* network();
    PositionSource* positionSource() const { return m_positions; }
    void setPositionSource(PositionSource* source); // the root takes ownership

    Screen* currentScreen() const { return current_state.get(); }
    int currentScreenCode() const { return m_currentCode; }
    bool isDatabaseReady() const { return m_chainEnded; }

    // A request slot shared by every screen that names it (Screen::Async::slot).
    QPointer<HttpRequest>& requestSlot(const QString& name) { return m_requestSlots[name]; }

    // Per-frame call of the current screen.
    void update();

    bool hasScreen(int code) const;
    // Lets a test add a screen of its own under a code the table does not use.
    static void addScreenForTesting(int code, ScreenFactory factory);

signals:
    // A screen code was asked for (whether or not the table has a screen for it).
    void stateRequested(int code);
    void screenChanged(int code);
    // The creation chain has ended (all tables made, or a step failed).
    void databaseReady();
    void databaseFailed();
    // A screen's request has ended and its handler has run.
    void requestEnded();

private:
    void openHandler();
    void errorHandler(const SqlError& error);
    void createStep(int step);
    void endChain(bool tablesStand);
    void showUnit(bool metres);
    void onApplicationStateChanged(Qt::ApplicationState applicationState);
    ScreenFactory factoryFor(int code) const;

    QGraphicsScene* m_scene;
    QGraphicsObject* m_displayRoot;
    const ScreenTable m_screens;
    std::unique_ptr<Network> m_network;
    PositionSource* m_positions = nullptr;
    std::shared_ptr<Screen> current_state;
    std::vector<std::shared_ptr<Screen>> m_retired; // released on the next event-loop turn
    int m_currentCode = -1;
    QHash<QString, QPointer<HttpRequest>> m_requestSlots;
    bool m_initialised = false;
    bool m_firstStart = false;
    bool m_chainEnded = false;
    Stage::TextField* m_failureMessage = nullptr;
    QPointer<Stage::TextField> m_notice;
    QStringList m_noticeLines;
    bool m_quitting = false;
};
