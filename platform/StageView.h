#pragma once

#include <QGraphicsView>
#include <QRectF>
#include <QSizeF>

// Shows the 640 by 960 stage fitted into the view with its aspect kept and centred.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // Where the stage lands in a screen of that size: scale s = min(W/640, H/960),
    // 640 s by 960 s, centred.
    static QRectF viewportFor(const QSizeF& screen);
    static qreal scaleFor(const QSizeF& screen);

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
};
