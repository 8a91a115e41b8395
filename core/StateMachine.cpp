#include "core/StateMachine.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/PositionSource.h"
#include "platform/Storage.h"
#include "platform/Toolkit.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QTimer>

namespace {

class RootItem : public QGraphicsObject {
public:
    RootItem() { setFlag(QGraphicsItem::ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

struct CreateStep {
    const char* sql;
    const char* success;
    const char* failure;
    bool detailed; // the failure log adds the error's message and details
};

const CreateStep CREATE_STEPS[] = {
    {"CREATE TABLE IF NOT EXISTS playersTable (name TEXT PRIMARY KEY, firstName TEXT, "
     "lastName TEXT, gender TEXT, email TEXT, phone TEXT, hcp TEXT)",
     "Players table created sucessfully", "Players table create FAILED!!", false},
    {"CREATE TABLE IF NOT EXISTS courses (name TEXT PRIMARY KEY, data TEXT)",
     "Courses table created sucessfully", "Course table creation failed", false},
    {"CREATE TABLE IF NOT EXISTS rounds (roundkey TEXT PRIMARY KEY, date TEXT, course TEXT, "
     "players TEXT, data TEXT)",
     "Rounds Table Created successfully", "Rounds table creation failed", true},
    {"CREATE TABLE IF NOT EXISTS clubsTable (club TEXT PRIMARY KEY, model TEXT, firstName TEXT, "
     "lastName TEXT, manufacturer TEXT, distance TEXT, average TEXT, longest TEXT)",
     "Clubs Table Created successfully", "Clubs table creation failed", true},
    {"CREATE TABLE IF NOT EXISTS shotTrackingTable (id INTEGER PRIMARY KEY AUTOINCREMENT, "
     "timestamp TEXT, roundkey TEXT, course TEXT, hole INTEGER, club TEXT, model TEXT, "
     "manufacturer TEXT, startTrackingLat TEXT, startTrackingLon TEXT, stopTrackingLat TEXT, "
     "stopTrackingLon TEXT, distance INTEGER, fairway TEXT, unit TEXT, comment TEXT)",
     "Shot Tracking Table Created successfully", "Shot Tracking table creation failed", true},
};

const int FAILURE_FONT_SIZE = 14;
const int NOTICE_FONT_SIZE = 20;
const int NOTICE_MS = 8000;

// Black text at (30, top) on a light card fitted to it, so that it reads on every
// background picture. The box keeps 30 points off the right edge as off the left one.
// Where a card stands: its text's top, or (for a passing notice) its foot just above
// the menu bar, clear of the title bar and the player tabs under it.
struct CardPlace {
    qreal top = 180;
    bool aboveMenuBar = false;
};

Stage::TextField* textOnCard(const QString& text, int fontSize, QGraphicsItem* parent,
                             CardPlace place = {}) {
    const qreal padding = 10;
    const QSizeF size(GameConstants::STAGE_WIDTH - 60, 400);
    const QRectF used = QFontMetricsF(Stage::font(fontSize))
                            .boundingRect(QRectF(QPointF(0, 0), size),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const qreal top = place.aboveMenuBar
                          ? Chrome::MENU_BAR_TOP - 10 - padding - qMin(size.height(), used.height())
                          : place.top;
    const QRectF box(QPointF(30, top), size);
    auto* field = new Stage::TextField(text, fontSize, GameConstants::BLACK_COLOR, parent);
    field->setBox(box.width(), box.height());
    field->setMultiline(true);
    field->setPos(box.topLeft());
    QPainterPath shape;
    shape.addRoundedRect(QRectF(-padding, -padding, box.width() + 2 * padding,
                                qMin(box.height(), used.height()) + 2 * padding),
                         12, 12);
    auto* card = new QGraphicsPathItem(shape, field);
    card->setFlag(QGraphicsItem::ItemStacksBehindParent);
    card->setBrush(QColor(242, 242, 242));
    card->setPen(Qt::NoPen);
    return field;
}

} // namespace

StateMachine::StateMachine(QGraphicsScene* scene, ScreenTable screens, QObject* parent)
    : QObject(parent), m_scene(scene), m_displayRoot(new RootItem), m_screens(std::move(screens)) {
    Assets::init();
    m_scene->addItem(m_displayRoot);
    folder = Storage::directory();
    dbFile = Storage::databaseFile();
    connect(&conn, &SqlConnection::opened, this, &StateMachine::openHandler);
    connect(&conn, &SqlConnection::failed, this, &StateMachine::errorHandler);
    // A new run: no login has decided on a user yet, and the store's name holds.
    UserSettings::keepSessionUser(std::nullopt);
    UserSettings::setWriteFailureHandler(
        [this] { showNotice(QStringLiteral("Settings could not be saved on this device.")); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &StateMachine::onApplicationStateChanged);
}

StateMachine::~StateMachine() {
    UserSettings::setWriteFailureHandler({});
    // A run that ends before its first frame is drawn, or right on it, still stores them:
    // their write is waited for.
    UserSettings::writePendingDefaults();
    m_quitting = true;
    if (current_state) current_state->destroy();
    current_state.reset();
    m_retired.clear();
    // The end of the run: entries not stored yet are saved now, and everything issued
    // runs and is copied into the database file before the connection closes.
    roundSave.saveIfUnsaved();
    conn.finish();
    if (m_displayRoot->scene()) m_displayRoot->scene()->removeItem(m_displayRoot);
    delete m_displayRoot;
}

Network* StateMachine::network() {
    if (!m_network) m_network = std::make_unique<Network>();
    return m_network.get();
}

void StateMachine::setPositionSource(PositionSource* source) {
    if (m_positions == source) return;
    if (m_positions) m_positions->deleteLater();
    m_positions = source;
    if (m_positions) m_positions->setParent(this);
}

void StateMachine::init() {
    if (m_initialised) return;
    m_initialised = true;
    if (!m_positions) setPositionSource(new QtPositionSource);

    Toolkit::applyTheme();

    m_firstStart = !UserSettings::firsTimeStart.exists();
    const bool loggedIn = !UserSettings::loggedInUser().isEmpty();
    if (m_firstStart) {
        conn.open(dbFile, SqlConnection::OpenMode::Create);
        // Written beside the first screen's build and frame, off the event loop's thread:
        // the store's flush costs more than everything else a first start does. The
        // first-start mark waits for the tables (endChain).
        UserSettings::deferFirstStartDefaults();
        showUnit(true);
    } else {
        // A later start never creates the database on top of a good one; but when the
        // file is gone altogether, starting over with an empty one is the only way the
        // app can keep saving anything.
        if (QFileInfo::exists(dbFile)) {
            conn.open(dbFile, SqlConnection::OpenMode::Update);
        } else {
            qCDebug(lcSql).noquote() << "The database file is missing; creating a new one";
            conn.open(dbFile, SqlConnection::OpenMode::Create);
            // Rounds that vanished without a word would be a worse surprise; say it once,
            // over the first screen, when the new file is really there.
            connect(
                &conn, &SqlConnection::opened, this,
                [this] {
                    auto* notice = textOnCard(QStringLiteral("The local data could not be found; a "
                                                             "new empty store was created."),
                                              NOTICE_FONT_SIZE, m_displayRoot);
                    connect(this, &StateMachine::screenChanged, notice, &QObject::deleteLater);
                },
                Qt::SingleShotConnection);
        }
        showUnit(UserSettings::unit.get());
        livescore = UserSettings::livescore.get();
        blackout = UserSettings::blackout.get();
        UserSettings::firsTimeStart.set(false);
    }

    changeState(loggedIn ? GameConstants::MAIN_MENU_STATE : GameConstants::LOGIN_STATE);
}

void StateMachine::firstFrameDrawn() {
    // On the next turn, so that the frame reaches the screen first: the defaults' write
    // has ended by then, or is waited for, and a failure is said.
    QTimer::singleShot(0, this, [] { UserSettings::writePendingDefaults(); });
}

void StateMachine::showUnit(bool metres) {
    unit = metres ? GameConstants::METER : GameConstants::YARD;
    unitLabel = metres ? QStringLiteral("m") : QStringLiteral("y");
}

void StateMachine::storeUnit(bool metres) {
    UserSettings::unit.set(metres);
    showUnit(metres);
}

void StateMachine::storeBlackout(bool on) {
    UserSettings::blackout.set(on);
    blackout = on;
}

void StateMachine::storeLivescore(bool on) {
    UserSettings::livescore.set(on);
    livescore = on;
}

void StateMachine::storeUserName(const QString& user) {
    UserSettings::userName.set(user);
    UserSettings::keepSessionUser(user);
}

// The app goes on, but what the user changed will not be there at the next start. One
// card over the screens built after it too; a notice already up keeps its place and
// gains the new line.
void StateMachine::showNotice(const QString& line) {
    if (m_quitting) return;
    if (!m_notice) m_noticeLines.clear();
    if (!m_noticeLines.contains(line)) {
        m_noticeLines.append(line);
        delete m_notice;
        m_notice = textOnCard(m_noticeLines.join(QLatin1Char('\n')), NOTICE_FONT_SIZE,
                              m_displayRoot, {.aboveMenuBar = true});
        m_notice->setZValue(1);
        auto* timer = new QTimer(m_notice);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, m_notice, &QObject::deleteLater);
    }
    m_notice->findChild<QTimer*>()->start(NOTICE_MS);
}

// A phone ends a background app without a word: what is saved must be in the database
// file then, and entries not stored yet are saved first (a quit on a phone is just
// that). Losing the focus only copies the log into the file.
void StateMachine::onApplicationStateChanged(Qt::ApplicationState applicationState) {
    if (applicationState == Qt::ApplicationActive) return;
    if (applicationState == Qt::ApplicationHidden || applicationState == Qt::ApplicationSuspended)
        roundSave.saveIfUnsaved();
    conn.checkpoint();
}

namespace {
std::vector<std::pair<int, StateMachine::ScreenFactory>>& testScreens() {
    static std::vector<std::pair<int, StateMachine::ScreenFactory>> screens;
    return screens;
}

} // namespace

StateMachine::ScreenFactory StateMachine::factoryFor(int code) const {
    for (const ScreenEntry& entry : m_screens)
        if (entry.code == code && entry.factory) return entry.factory;
    for (const auto& [c, f] : testScreens())
        if (c == code) return f;
    return {};
}

void StateMachine::addScreenForTesting(int code, ScreenFactory factory) {
    testScreens().emplace_back(code, std::move(factory));
}

bool StateMachine::hasScreen(int code) const {
    return static_cast<bool>(factoryFor(code));
}

void StateMachine::changeState(int state) {
    if (m_quitting) return;
    emit stateRequested(state);
    const ScreenFactory factory = factoryFor(state);
    if (!factory) {
        qCWarning(lcScreen) << "No screen has the code" << state;
        return;
    }
    if (current_state) {
        current_state->destroy();
        // The caller may be a handler of the screen just destroyed: keep the object
        // alive until control is back in the event loop.
        if (m_retired.empty()) QTimer::singleShot(0, this, [this] { m_retired.clear(); });
        m_retired.push_back(std::move(current_state));
    }
    if (state == GameConstants::MAIN_MENU_STATE) {
        // The round is left (or the menu shown again): a save that failed is tried once
        // more before the menu lists the rounds, and the file takes in the log.
        roundSave.saveIfUnsaved();
        conn.checkpoint();
    }
    m_currentCode = state;
    current_state = factory(this);
    current_state->layer()->setParentItem(m_displayRoot);
    current_state->init();
    emit screenChanged(state);
}

void StateMachine::update() {
    if (current_state) current_state->update();
}

void StateMachine::openHandler() {
    qCDebug(lcSql).noquote() << "the database opened successfully";
    // A returning start finds its five tables made: one read of the schema says so and
    // spares the five statements (and their turns of the event loop). Anything else, an
    // unreadable schema included, goes through the steps, which say what is wrong.
    QString names;
    for (const CreateStep& s : CREATE_STEPS) {
        const QString sql = QString::fromLatin1(s.sql);
        const qsizetype from = sql.indexOf(QLatin1String("EXISTS ")) + 7;
        names += (names.isEmpty() ? QStringLiteral("'") : QStringLiteral(", '")) +
                 sql.mid(from, sql.indexOf(QLatin1Char(' '), from) - from) + QLatin1Char('\'');
    }
    conn.executeUnheld(
        QStringLiteral("SELECT count(*) AS made FROM sqlite_master WHERE type = 'table' AND "
                       "name COLLATE NOCASE IN (%1)")
            .arg(names),
        [this](const SqlResult& result) {
            const bool allMade = result.rows && result.rows->first().value("made").toInt() ==
                                                    int(std::size(CREATE_STEPS));
            if (!allMade) {
                createStep(0);
                return;
            }
            for (const CreateStep& s : CREATE_STEPS)
                qCDebug(lcSql).noquote() << s.success;
            endChain(true);
        },
        [this](const SqlError&) { createStep(0); });
}

void StateMachine::createStep(int step) {
    if (step >= static_cast<int>(std::size(CREATE_STEPS))) {
        endChain(true);
        return;
    }
    const CreateStep& s = CREATE_STEPS[step];
    conn.executeUnheld(
        QString::fromLatin1(s.sql),
        [this, step, s](const SqlResult&) {
            qCDebug(lcSql).noquote() << s.success;
            createStep(step + 1);
        },
        [this, s](const SqlError& error) {
            qCDebug(lcSql).noquote() << s.failure;
            if (s.detailed) {
                qCDebug(lcSql).noquote() << "Error message:" << error.message;
                qCDebug(lcSql).noquote() << "Details:" << error.details;
            }
            endChain(false);
        });
}

void StateMachine::endChain(bool tablesStand) {
    // Only now is the store whole: a first start ended before this point (a quit, a kill,
    // a failed step) leaves no mark, and the next start is a first start again.
    if (m_firstStart && tablesStand) UserSettings::firsTimeStart.set(false);
    m_chainEnded = true;
    conn.endHold();
    emit databaseReady();
}

void StateMachine::errorHandler(const SqlError& error) {
    qCDebug(lcSql).noquote() << "Error message:" << error.message;
    qCDebug(lcSql).noquote() << "Details:" << error.details;
    delete m_failureMessage;
    m_failureMessage = textOnCard(QStringLiteral("Database Failed Error: ") + error.message +
                                      QStringLiteral(" Details: ") + error.details,
                                  FAILURE_FONT_SIZE, m_displayRoot);
    conn.endHold();
    emit databaseFailed();
}
