#include "core/Tarvik.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/QuitSignals.h"
#include "platform/StageView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QPainter>
#include <QResizeEvent>
#include <QThreadPool>
#include <QTimer>

namespace {

// How long the first screen may wait for the rows it shows before it is drawn without
// them; and how long the window stays black before the launch picture is drawn there.
constexpr int FIRST_ROWS_WAIT_MS = 100;
constexpr int LAUNCH_PICTURE_AFTER_MS = 50;

// The launch picture over the stage's place in the window, rendered at the size it covers
// when it is first painted, so a start whose first screen is ready before the window is
// first drawn never pays for it; nor does one ready within a frame or two, which sees
// black there until then. It is shown once: the picture cache never holds it.
class LaunchPicture : public QWidget {
public:
    explicit LaunchPicture(QWidget* parent) : QWidget(parent) {
        m_since.start();
        QTimer::singleShot(LAUNCH_PICTURE_AFTER_MS, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Picture& picture = Assets::launchPicture;
        if (picture.isNull()) return;
        if (!m_since.hasExpired(LAUNCH_PICTURE_AFTER_MS - 1)) {
            QPainter(this).fillRect(rect(), Qt::black);
            return;
        }
        const qreal scale = width() / picture.size().width() * devicePixelRatioF();
        if (m_pixmap.isNull() || !qFuzzyCompare(m_pixmap.devicePixelRatio(), scale))
            m_pixmap = picture.renderedOnce(scale);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_pixmap);
    }

private:
    QPixmap m_pixmap;
    QElapsedTimer m_since;
};

} // namespace

Tarvik::Tarvik(ScreenTable screens, QWidget* parent) : QWidget(parent) {
    // Reading the system's font list takes the first text several milliseconds; let one
    // of Qt's pooled threads read it while the first screen is being built. Nothing of
    // the app runs there: it only fills Qt's own font database, which is thread-safe.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    setAttribute(Qt::WA_AcceptTouchEvents);
    setWindowTitle(QStringLiteral("Tarvik"));
    // Black around the stage: the app-wide theme says so for this window and its views.

    m_scene =
        new QGraphicsScene(0, 0, GameConstants::STAGE_WIDTH, GameConstants::STAGE_HEIGHT, this);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view = new StageView(m_scene, this);
    m_view->setUpdatesEnabled(false); // nothing is drawn before the root reports itself

    m_root = new StateMachine(m_scene, std::move(screens), this);

    m_launch = new LaunchPicture(this);
    m_launch->raise();

    // The root is on the stage now: its start steps build the first screen while the
    // launch picture still covers everything.
    m_root->init();
    // A first screen that reads what it shows (the rounds menu's rows) is drawn once, with
    // them, when they come soon: shown at once, it would be drawn twice, first without.
    SqlConnection& conn = m_root->conn;
    if (conn.pendingCount() == 0) {
        QTimer::singleShot(0, this, &Tarvik::onRootCreated);
        return;
    }
    m_rowsAwaited = connect(&conn, &SqlConnection::statementEnded, this, [this, &conn] {
        if (conn.pendingCount() == 0) onRootCreated();
    });
    QTimer::singleShot(FIRST_ROWS_WAIT_MS, this, &Tarvik::onRootCreated);
}

Tarvik::~Tarvik() {
    // The root and its screens go before the scene that holds their items.
    delete m_root;
}

void Tarvik::onRootCreated() {
    if (m_ready) return;
    disconnect(m_rowsAwaited);
    delete m_launch;
    m_launch = nullptr;
    Assets::launchPicture = Picture(); // shown once; no need to keep it
    m_view->setUpdatesEnabled(true);
    connect(m_view, &StageView::frameDrawn, m_root, &StateMachine::update);
    connect(m_view, &StageView::frameDrawn, m_root, &StateMachine::firstFrameDrawn,
            Qt::SingleShotConnection);
    m_view->viewport()->update();
    m_ready = true;
    emit ready();
}

void Tarvik::endOnQuitSignals(QuitSignals* quitSignals) {
    if (m_quitSignals) return;
    m_quitSignals = quitSignals ? quitSignals : new QuitSignals(this);
    connect(m_quitSignals, &QuitSignals::received, this, [this] {
        close();
        QCoreApplication::quit(); // also when another window is still open
    });
}

void Tarvik::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    if (m_launch)
        m_launch->setGeometry(StageView::viewportFor(size(), QSizeF(GameConstants::STAGE_WIDTH,
                                                                    GameConstants::STAGE_HEIGHT))
                                  .toRect());
}
