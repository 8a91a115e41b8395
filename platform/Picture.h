#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

// A vector picture of the resources, turned into pixels at the scale the view shows the
// stage at (its fit scale times the screen's pixel ratio): sharp on a phone, no bigger
// than drawn on a desktop. Renderings are shared through one cache of bounded size; an
// item keeps the rendering it draws, so a screen's own pictures stay while it is shown
// and nothing else grows with the screens visited. Copies of a Picture share one source.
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
    // The rendering at the view's scale, or at that scale; at its own size or stretched to
    // a size in points (a button drawn larger than its picture).
    QPixmap pixmap() const { return pixmap(viewScale()); }
    QPixmap pixmap(qreal scale) const { return pixmap(size(), scale); }
    QPixmap pixmap(const QSizeF& points, qreal scale) const;
    // A large rendering (a full-stage background) at that scale, kept as runs of equal
    // pixels and unpacked where it is drawn; null for a picture made in memory.
    std::shared_ptr<const PixelRuns> runs(qreal scale) const;
    // The runs at that scale if the cache holds them; renders nothing.
    std::shared_ptr<const PixelRuns> cachedRuns(qreal scale) const;
    // Draws the vector picture straight onto a frame, into `target` (in the painter's
    // coordinates) within `clip`: for a frame that must not wait for a rendering.
    void drawVector(QPainter* painter, const QRectF& target, const QRectF& clip) const;
    bool wasDrawnAsVector() const;
    // Whether plainColor() is known without rendering.
    bool isPlainKnown() const;
    // A rendering into runs made a band at a time (below).
    class RunsRendering;
    // Whether its rendering at that scale is kept as runs rather than as a pixmap: a
    // large picture of the resources.
    bool isKeptAsRuns(qreal scale) const;
    // A rendering at that scale that the cache does not keep (a picture shown once).
    QPixmap renderedOnce(qreal scale) const { return render(size(), scale); }
    // The one colour of a picture that is a single opaque colour all over (a plain
    // background), which is drawn as a fill and kept as no rendering at all.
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

private:
    struct Source;
    static QSize pixelsFor(const QSizeF& points, qreal scale);
    QPixmap render(const QSizeF& points, qreal scale) const;
    std::shared_ptr<Source> m_source;
};

// A rendering into runs made a band at a time, so that no turn of the event loop holds
// more than one band's drawing; once done, the runs are in the cache.
class Picture::RunsRendering {
public:
    RunsRendering(const Picture& picture, qreal scale);
    ~RunsRendering();
    bool isDone() const;
    bool isFor(const Picture& picture, qreal scale) const;
    void renderBand();
    // The runs, once done (null when the picture cannot be read).
    std::shared_ptr<const PixelRuns> result() const;

private:
    struct State;
    Picture m_picture;
    qreal m_scale;
    std::unique_ptr<State> m_state;
    std::shared_ptr<const PixelRuns> m_result;
};
