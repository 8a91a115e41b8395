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

private:
    void fitStage();
    QSizeF m_stage;
};
