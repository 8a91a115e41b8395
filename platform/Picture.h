#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A vector picture of the resources, turned into pixels at the scale the view shows the
// stage at (its fit scale times the screen's pixel ratio): sharp on a phone, no bigger
// than drawn on a desktop. Copies of a Picture share one source. Items draw it through a
// PictureDrawing (below), which holds the whole policy of its renderings.
class PixelRuns;
class QPainter;
class QRectF;

class Picture {
public:
    Picture() = default;
    explicit Picture(const QString& resource);
    // A picture made in memory, drawn as it is at every scale.
    Picture(const QPixmap& pixmap);

    bool isNull() const;
    // Its size in stage points: the vector picture's own size.
    QSizeF size() const;
    // A rendering at that scale that the cache does not keep (a picture shown once).
    QPixmap renderedOnce(qreal scale) const;
    // The one colour of a picture that is a single opaque colour all over (a plain
    // background), which is drawn as a fill and kept as no rendering at all; found out by
    // rendering it at the view's scale when not known yet.
    std::optional<QColor> plainColor() const;
    // Whether it has been turned into pixels at least once.
    bool isRendered() const;
    QString resource() const;
    // Same source: the same resource, or the same picture made in memory.
    bool operator==(const Picture& other) const;

    // The scale of the view that shows the stage; set by the view when it is resized.
    static qreal viewScale();
    static void setViewScale(qreal scale);
    // Renderings made since start: grows only when a picture is needed at a scale the
    // cache does not hold, never when screens are rebuilt.
    static int renderCount();
    // Bytes of the renderings the cache holds now, and its bound: a few full stages at the
    // view's scale.
    static qint64 cachedBytes();
    static qint64 cacheBound();

    // What copies share: the resource or the pixmap, its size and what its renderings
    // showed of it.
    struct Source;

private:
    friend class PictureDrawing;
    std::shared_ptr<Source> m_source;
};

// How an item draws a picture, and the one place that decides when it is rendered, at
// which scale, whether the rendering is kept as runs of pixels or as a pixmap, and from
// which cache. Renderings are made at the view's scale (times the item's own scale on the
// stage) and shared through one cache of bounded size; the drawing keeps the one it draws,
// so a screen's own pictures stay while it is shown and nothing else grows with the
// screens visited. A frame is drawn from that kept rendering, or as the vector picture
// while a large picture's rendering is still to come; both land on the same pixels.
class PictureDrawing {
public:
    explicit PictureDrawing(const Picture& picture = Picture());
    ~PictureDrawing();
    PictureDrawing(const PictureDrawing&) = delete;
    PictureDrawing& operator=(const PictureDrawing&) = delete;
    PictureDrawing(PictureDrawing&&) = default;
    PictureDrawing& operator=(PictureDrawing&&) = default;

    const Picture& picture() const;
    // Another picture: what was kept of the former one goes.
    void setPicture(const Picture& picture);
    // The size it is drawn at, in points: its picture's own, or the one set (a button drawn
    // larger than its picture, rendered at that size to stay sharp).
    QSizeF size() const;
    void setSize(const QSizeF& points);
    // Called when a rendering made after a frame shows otherwise than that frame did.
    void onRedraw(std::function<void()> redraw);

    // Draws it into (0, 0) to size() of the painter's coordinates, within `exposed`, at the
    // view's scale times `onStage`. A small picture is rendered at once; a large one (more
    // than a quarter of the stage) is drawn as a vector on its first frames, while the
    // screen's data comes first, then rendered a band a turn into runs of pixels.
    void paint(QPainter* painter, const QRectF& exposed, qreal onStage = 1);
    // The rendering at the view's scale, made now whatever its size (a picture drawn in
    // pieces); null when it is kept as runs or drawn as a fill.
    const QPixmap& renderNow();

    // What it keeps: a pixmap or, for a large picture, runs of pixels, and their scale.
    const QPixmap& keptPixmap() const;
    const PixelRuns* keptRuns() const;
    qreal keptScale() const;

private:
    struct State;
    std::shared_ptr<State> m_state; // a rendering made after a frame finds it through this
};
