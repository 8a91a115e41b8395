#include "platform/StageView.h"

#include <QResizeEvent>
#include <algorithm>

StageView::StageView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent), m_stage(scene->sceneRect().size()) {
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    setSceneRect(QRectF(QPointF(0, 0), m_stage));
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setStyleSheet(QStringLiteral("QGraphicsView { background: black; border: none; }"));
}

qreal StageView::scaleFor(const QSizeF& screen, const QSizeF& stage) {
    return std::min(screen.width() / stage.width(), screen.height() / stage.height());
}

QRectF StageView::viewportFor(const QSizeF& screen, const QSizeF& stage) {
    const qreal s = scaleFor(screen, stage);
    const qreal w = stage.width() * s;
    const qreal h = stage.height() * s;
    return QRectF((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
}

QPoint StageView::stageToView(const QPointF& stagePoint) const {
    return mapFromScene(stagePoint);
}

void StageView::fitStage() {
    // fitInView() keeps a margin; the stage must fill the viewport exactly.
    const qreal s = scaleFor(viewport()->size(), m_stage);
    setTransform(QTransform::fromScale(s, s));
    centerOn(m_stage.width() / 2, m_stage.height() / 2);
}

void StageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fitStage();
}

void StageView::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    emit frameDrawn();
}
