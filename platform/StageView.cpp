/*
 * Scales the scene's rectangle to the widget and keeps both painting and input inside it. A resize
 * runs fitStage(), which sets the transform, passes the resulting pixel scale to Picture and
 * centres the stage. Painting covers items that overhang the stage with the background brush in
 * drawForeground(), then ends with frameDrawn(). Presses, wheel turns and touch starts outside the
 * stage stop in viewportEvent(), before the scene sees them.
 */
#include "platform/StageView.h"

#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTouchEvent>
#include <QWheelEvent>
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
    // Every frame paints its whole area: the background brush first (drawBackground), then
    // the stage. The window and the view behind the viewport need not be filled first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal StageView::scaleFor(const QSizeF& screen, const QSizeF& stage) {
    return std::min(screen.width() / stage.width(), screen.height() / stage.height());
}

// A 1280 by 960 screen and a 640 by 960 stage give s = min(2, 1) = 1 and the rectangle (320, 0,
// 640, 960), a margin of 320 on the left and right.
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
    // Replaces the transform rather than multiplying into it, so repeated resizes do not compound.
    setTransform(QTransform::fromScale(s, s));
    // Pictures are turned into pixels at the size they are drawn at.
    Picture::setViewScale(s * devicePixelRatioF());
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

void StageView::drawForeground(QPainter* painter, const QRectF& rect) {
    const QRectF stage(QPointF(0, 0), m_stage);
    // rect is in scene coordinates; when it lies within the stage, there is no margin to cover.
    if (stage.contains(rect)) return;
    QPainterPath outside;
    outside.addRect(rect.united(stage));
    QPainterPath inside;
    inside.addRect(stage);
    painter->fillPath(outside.subtracted(inside), backgroundBrush());
}

bool StageView::isOnStage(const QPointF& viewportPoint) const {
    return QRectF(QPointF(0, 0), m_stage).contains(mapToScene(viewportPoint.toPoint()));
}

bool StageView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Returning true ends the event here. Moves and releases are not tested, so a drag begun
        // on the stage still gets its release outside it.
        if (!isOnStage(static_cast<QMouseEvent*>(event)->position())) return true;
        break;
    case QEvent::Wheel:
        if (!isOnStage(static_cast<QWheelEvent*>(event)->position())) return true;
        break;
    case QEvent::TouchBegin: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // With several fingers down, the first point alone decides.
        if (!touch->points().isEmpty() && !isOnStage(touch->points().first().position()))
            return true;
        break;
    }
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}
