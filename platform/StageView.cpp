#include "platform/StageView.h"

#include "core/GameConstants.h"

#include <QResizeEvent>
#include <algorithm>

StageView::StageView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    setSceneRect(0, 0, GameConstants::STAGE_WIDTH, GameConstants::STAGE_HEIGHT);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setStyleSheet(QStringLiteral("QGraphicsView { background: black; border: none; }"));
}

qreal StageView::scaleFor(const QSizeF& screen) {
    return std::min(screen.width() / GameConstants::STAGE_WIDTH,
                    screen.height() / GameConstants::STAGE_HEIGHT);
}

QRectF StageView::viewportFor(const QSizeF& screen) {
    const qreal s = scaleFor(screen);
    const qreal w = GameConstants::STAGE_WIDTH * s;
    const qreal h = GameConstants::STAGE_HEIGHT * s;
    return QRectF((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
}

QPoint StageView::stageToView(const QPointF& stagePoint) const {
    return mapFromScene(stagePoint);
}

void StageView::fitStage() {
    // fitInView() keeps a margin; the stage must fill the viewport exactly.
    const qreal s = scaleFor(viewport()->size());
    setTransform(QTransform::fromScale(s, s));
    centerOn(GameConstants::STAGE_WIDTH / 2.0, GameConstants::STAGE_HEIGHT / 2.0);
}

void StageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fitStage();
}

void StageView::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    emit frameDrawn();
}
