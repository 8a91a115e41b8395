#pragma once

#include <QGraphicsView>
#include <QRectF>
#include <QSizeF>

// Shows the stage (the scene's rectangle, 640 by 960 points) fitted into the view with
// its aspect kept and centred.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Where a stage lands in a screen of that size: scale s = min(W/w, H/h), w s by h s,
    // centred.
    static QRectF viewportFor(const QSizeF& screen, const QSizeF& stage);
    static qreal scaleFor(const QSizeF& screen, const QSizeF& stage);

    // Maps a point of the stage to the view's widget coordinates.
    QPoint stageToView(const QPointF& stagePoint) const;

signals:
    // Emitted after each frame that was actually drawn.
    void frameDrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Nothing is drawn and nothing is reached past the stage's edges: a list drawn at
    // a scale reaches beyond them, and in a window wider than the stage that part would
    // show in the margin.
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitStage();
    bool isOnStage(const QPointF& viewportPoint) const;
    QSizeF m_stage;
};
