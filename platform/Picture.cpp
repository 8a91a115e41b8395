#include "platform/Picture.h"

#include "platform/Log.h"
#include "platform/PixelRuns.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QXmlStreamReader>

struct Picture::Source {
    QString resource{};
    QPixmap fixed{};
    QSizeF size{};
    bool sized = false;
    bool rendered = false;
    bool plainKnown = false;
    std::optional<QColor> plain{}; // one opaque colour all over
};

namespace {

qreal s_viewScale = 1;
int s_renderCount = 0;

// How many full stages of pictures the cache holds at four bytes a pixel. Backgrounds are
// kept as runs of equal pixels, a twentieth of that or less, so this holds the pictures of
// every round view a golfer cycles through on each hole (score entry, distances, card,
// statistics, skins, summary) and a hole's screen changes render nothing after the first.
constexpr int STAGES_KEPT = 2;
constexpr qreal STAGE_POINTS = 640.0 * 960.0;
// Renderings of more pixels than a quarter of the stage are kept as runs.
constexpr qreal RUNS_FROM_POINTS = STAGE_POINTS / 4;
// A rendering into runs is made in bands of a third of the stage, each packed before the
// next is drawn: the whole rendering never stands in memory at once.
constexpr qreal BAND_POINTS = 320;
// Rows of runs unpacked at a time where they are drawn: one small buffer for every frame.
constexpr int UNPACKED_ROWS = 64;
// How long a screen's large pictures are drawn as vectors before they are rendered: its
// first frames and the data that follows them (a list's rows) come first.
constexpr int RENDER_DELAY_MS = 250;

qint64 boundFor(qreal scale) {
    return qint64(STAGES_KEPT * STAGE_POINTS * scale * scale * 4);
}

// A kept rendering: a pixmap or runs. Neither: it was drawn as a vector at that size and
// scale, and is rendered at once when another item draws it there.
struct Rendering {
    QPixmap pixmap;
    std::shared_ptr<const PixelRuns> runs;
};

// Renderings by resource, size in pixels and scale; the cost is in KiB.
QCache<QString, Rendering>& cache() {
    static QCache<QString, Rendering> renderings(int(boundFor(1) / 1024));
    return renderings;
}

int kib(qint64 bytes) {
    return int((bytes + 1023) / 1024);
}

QString keyFor(const QString& resource, const QSize& pixels, qreal scale) {
    return QStringLiteral("%1@%2x%3@%4")
        .arg(resource)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(qRound(scale * 1000));
}

QSize pixelsFor(const QSizeF& points, qreal scale) {
    return QSize(std::max(1, qRound(points.width() * scale)),
                 std::max(1, qRound(points.height() * scale)));
}

bool isKeptAsRuns(const QSize& pixels) {
    return qreal(pixels.width()) * pixels.height() > RUNS_FROM_POINTS;
}

// Whether no pixel is see-through, and whether all are one opaque colour.
std::pair<bool, bool> opaqueAndPlain(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    bool opaque = true, plain = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            opaque = opaque && qAlpha(line[x]) == 255;
            plain = plain && line[x] == first;
        }
    }
    return {opaque, plain && opaque};
}

// Counts a rendering; one at the picture's own size tells whether it is plain.
void noteRendered(Picture::Source& source, bool ownSize, bool plain, QRgb first) {
    source.rendered = true;
    ++s_renderCount;
    if (!ownSize) return;
    source.plainKnown = true;
    if (plain) source.plain = QColor::fromRgb(first);
}

QPixmap renderPixmap(Picture::Source& source, const QSize& pixels, qreal scale, bool ownSize) {
    QSvgRenderer renderer(source.resource);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (!renderer.isValid() || image.isNull()) return QPixmap();
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    const auto [opaque, plain] = opaqueAndPlain(image);
    noteRendered(source, ownSize, plain, image.pixel(0, 0));
    // A rendering without a see-through pixel is the same bytes as RGB32, which is drawn
    // by plain copies.
    if (opaque) image.reinterpretAsFormat(QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// A rendering into runs made a band at a time, so that no turn of the event loop holds
// more than one band's drawing.
struct Bands {
    Bands(Picture::Source& source, const QSize& pixels, qreal scale)
        : source(source), pixels(pixels), renderer(source.resource) {
        const int rows = std::max(1, qRound(BAND_POINTS * scale));
        if (renderer.isValid())
            band = QImage(pixels.width(), std::min(rows, pixels.height()),
                          QImage::Format_ARGB32_Premultiplied);
    }
    // Renders the next band; the runs once the last one is done.
    std::shared_ptr<const PixelRuns> step() {
        if (band.isNull()) return nullptr;
        band.fill(Qt::transparent);
        {
            QPainter painter(&band);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(0, -top);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        packed.append(band, std::min(band.height(), pixels.height() - top));
        top += band.height();
        if (top < pixels.height()) return nullptr;
        packed.finish();
        auto made = std::make_shared<const PixelRuns>(std::move(packed));
        noteRendered(source, true, made->isPlain(), made->firstPixel());
        return made;
    }
    bool failed() const { return band.isNull(); }

    Picture::Source& source;
    QSize pixels;
    QSvgRenderer renderer;
    QImage band;
    int top = 0;
    PixelRuns packed;
};

QImage& unpackBuffer(int width, QImage::Format format) {
    static QImage buffers[2];
    QImage& band = buffers[format == QImage::Format_RGB32 ? 0 : 1];
    if (band.width() < width || band.format() != format)
        band = QImage(width, UNPACKED_ROWS, format);
    return band;
}

// The size a picture's root element states in whole points, read without parsing the
// rest of it (a screen asks for the sizes of all its pictures before it draws any); none
// when it states another kind of size, which the renderer then works out.
std::optional<QSize> statedSize(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg")) return std::nullopt;
    const auto whole = [&xml](QLatin1String name) -> int {
        const QStringView text = xml.attributes().value(name);
        if (text.isEmpty() || text.size() > 5) return 0;
        for (const QChar c : text)
            if (!c.isDigit()) return 0;
        return text.toInt();
    };
    const int width = whole(QLatin1String("width"));
    const int height = whole(QLatin1String("height"));
    if (width <= 0 || height <= 0) return std::nullopt;
    return QSize(width, height);
}

} // namespace

Picture::Picture(const QString& resource)
    : m_source(std::make_shared<Source>(Source{.resource = resource})) {}

Picture::Picture(const QPixmap& pixmap)
    : m_source(pixmap.isNull()
                   ? nullptr
                   : std::make_shared<Source>(Source{.fixed = pixmap,
                                                     .size = pixmap.deviceIndependentSize(),
                                                     .sized = true,
                                                     .rendered = true,
                                                     .plainKnown = true})) {}

bool Picture::isNull() const {
    return !m_source || size().isEmpty();
}

QSizeF Picture::size() const {
    if (!m_source) return QSizeF();
    if (!m_source->sized) {
        m_source->sized = true;
        if (const std::optional<QSize> stated = statedSize(m_source->resource)) {
            m_source->size = *stated;
        } else {
            const QSvgRenderer renderer(m_source->resource);
            if (renderer.isValid())
                m_source->size = renderer.defaultSize();
            else
                qCWarning(lcScreen).noquote() << "Cannot read the picture" << m_source->resource;
        }
    }
    return m_source->size;
}

QString Picture::resource() const {
    return m_source ? m_source->resource : QString();
}

bool Picture::isRendered() const {
    return m_source && m_source->rendered;
}

bool Picture::operator==(const Picture& other) const {
    if (m_source == other.m_source) return true;
    if (!m_source || !other.m_source) return false;
    if (!m_source->fixed.isNull() || !other.m_source->fixed.isNull())
        return m_source->fixed.cacheKey() == other.m_source->fixed.cacheKey();
    return m_source->resource == other.m_source->resource;
}

QPixmap Picture::renderedOnce(qreal scale) const {
    if (isNull()) return QPixmap();
    if (!m_source->fixed.isNull()) return m_source->fixed;
    return renderPixmap(*m_source, pixelsFor(size(), scale), scale, true);
}

std::optional<QColor> Picture::plainColor() const {
    if (isNull() || !m_source->fixed.isNull()) return std::nullopt;
    // Found out by rendering it once; kept for the items that draw it, unless it is plain
    // and they fill its box instead.
    if (!m_source->plainKnown) PictureDrawing(*this).renderNow();
    return m_source->plain;
}

qreal Picture::viewScale() {
    return s_viewScale;
}

void Picture::setViewScale(qreal scale) {
    if (!(scale > 0) || qFuzzyCompare(scale, s_viewScale)) return;
    s_viewScale = scale;
    // Renderings at the former scale are not drawn again: items that show one keep it
    // until they are next painted.
    cache().clear();
    cache().setMaxCost(int(boundFor(scale) / 1024));
}

int Picture::renderCount() {
    return s_renderCount;
}

qint64 Picture::cachedBytes() {
    return qint64(cache().totalCost()) * 1024;
}

qint64 Picture::cacheBound() {
    return qint64(cache().maxCost()) * 1024;
}

struct PictureDrawing::State {
    // Whether a rendering at that scale is kept, taken from the cache or made now as the
    // policy says (or `now`, whatever its size).
    bool keep(qreal wanted, bool now);
    // The next band of a large picture's rendering, a turn of the event loop each, for as
    // long as its drawing is there and still shows it at the scale of the moment.
    static void renderStep(const std::weak_ptr<State>& self);
    // At `at`, the whole device pixel of its origin when drawn at its rendering's scale.
    void paintKept(QPainter* painter, const QRectF& exposed, const std::optional<QPoint>& at) const;
    // False when there is no vector picture to draw.
    bool paintVector(QPainter* painter, const QRectF& exposed);
    QSize pixels() const { return pixelsFor(size(), scale); }
    QSizeF size() const { return points.isEmpty() ? picture.size() : points; }
    Picture::Source* source() const { return picture.m_source.get(); }

    Picture picture;
    QSizeF points;
    qreal onStage = 1;
    // The kept rendering and its scale.
    qreal scale = 0;
    QPixmap pixmap;
    std::shared_ptr<const PixelRuns> runs;
    // A large picture's rendering under way, once its first frames are out.
    std::unique_ptr<Bands> bands;
    bool renderPending = false;
    bool drewVector = false;
    std::function<void()> redraw;
};

bool PictureDrawing::State::keep(qreal wanted, bool now) {
    Picture::Source* src = source();
    if (!src || size().isEmpty()) return false;
    if (!src->fixed.isNull()) {
        pixmap = src->fixed; // drawn as it is at every scale
        scale = 0;
        return true;
    }
    if (src->plain) return true; // drawn as a fill
    if (qFuzzyCompare(scale, wanted) && (!pixmap.isNull() || runs)) return true;
    if (!qFuzzyCompare(scale, wanted)) {
        pixmap = QPixmap();
        runs.reset();
        bands.reset();
        drewVector = false;
        scale = wanted;
    }
    const QSize drawn = pixels();
    const QString key = keyFor(src->resource, drawn, scale);
    const Rendering* cached = cache().object(key);
    if (cached && (!cached->pixmap.isNull() || cached->runs)) {
        pixmap = cached->pixmap;
        runs = cached->runs;
        return true;
    }
    if (!isKeptAsRuns(drawn)) {
        pixmap = renderPixmap(*src, drawn, scale, points.isEmpty() || points == src->size);
        if (!pixmap.isNull())
            cache().insert(key, new Rendering{pixmap, nullptr},
                           kib(qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8));
        return !pixmap.isNull() || src->plain;
    }
    // A large picture drawn as a vector by an item that went before its rendering was made
    // (a screen left and opened again at once) is wanted again: it is rendered now and kept.
    if (!now && (!cached || drewVector)) return false;
    Bands rendering(*src, drawn, scale);
    while (!rendering.failed() && !runs)
        runs = rendering.step();
    if (runs) cache().insert(key, new Rendering{QPixmap(), runs}, kib(runs->bytes()));
    return runs != nullptr || src->plain;
}

void PictureDrawing::State::renderStep(const std::weak_ptr<State>& self) {
    const std::shared_ptr<State> s = self.lock();
    if (!s) return; // its item has gone: nobody needs the rendering
    const qreal wanted = Picture::viewScale() * s->onStage;
    Picture::Source* src = s->source();
    if (!src || !qFuzzyCompare(wanted, s->scale) || !isKeptAsRuns(s->pixels()) || s->runs ||
        src->plain) {
        // Shown at another scale now: its next frame starts again from there.
        s->renderPending = false;
        s->bands.reset();
        return;
    }
    if (!s->bands) s->bands = std::make_unique<Bands>(*src, s->pixels(), s->scale);
    s->runs = s->bands->step();
    if (!s->runs && !s->bands->failed()) {
        QTimer::singleShot(0, qApp, [self] { renderStep(self); });
        return;
    }
    s->renderPending = false;
    s->bands.reset();
    if (!s->runs) return;
    cache().insert(keyFor(src->resource, s->pixels(), s->scale), new Rendering{QPixmap(), s->runs},
                   kib(s->runs->bytes()));
    // What the frames showed is the same picture, unless it turned out plain.
    if (src->plain && s->redraw) s->redraw();
}

PictureDrawing::PictureDrawing(const Picture& picture) : m_state(std::make_shared<State>()) {
    m_state->picture = picture;
}

PictureDrawing::~PictureDrawing() = default;

const Picture& PictureDrawing::picture() const {
    return m_state->picture;
}

void PictureDrawing::setPicture(const Picture& picture) {
    const std::function<void()> redraw = std::move(m_state->redraw);
    const QSizeF points = m_state->points;
    m_state = std::make_shared<State>();
    m_state->picture = picture;
    m_state->points = points;
    m_state->redraw = redraw;
}

QSizeF PictureDrawing::size() const {
    return m_state->size();
}

void PictureDrawing::setSize(const QSizeF& points) {
    m_state->points = points;
    m_state->scale = 0; // rendered again at that size
}

void PictureDrawing::onRedraw(std::function<void()> redraw) {
    m_state->redraw = std::move(redraw);
}

const QPixmap& PictureDrawing::renderNow() {
    static const QPixmap none;
    return m_state->keep(Picture::viewScale(), true) && !m_state->source()->plain ? m_state->pixmap
                                                                                  : none;
}

const QPixmap& PictureDrawing::keptPixmap() const {
    return m_state->pixmap;
}

const PixelRuns* PictureDrawing::keptRuns() const {
    return m_state->runs.get();
}

qreal PictureDrawing::keptScale() const {
    return m_state->scale;
}

void PictureDrawing::paint(QPainter* painter, const QRectF& exposed, qreal onStage) {
    State& s = *m_state;
    s.onStage = onStage;
    if (!s.keep(Picture::viewScale() * onStage, false) && s.picture.isNull()) return;
    painter->save();
    // Drawn at the scale it was rendered at, its origin goes to a whole device pixel: a
    // kept rendering is then copied pixel for pixel, and the vector lands on the same
    // pixels.
    const QTransform toDevice = painter->deviceTransform();
    std::optional<QPoint> at;
    if (toDevice.type() <= QTransform::TxScale && s.scale > 0 &&
        qFuzzyCompare(toDevice.m11(), s.scale) && qFuzzyCompare(toDevice.m22(), s.scale))
        at = toDevice.map(QPointF(0, 0)).toPoint();
    if (!s.pixmap.isNull() || s.runs || s.source()->plain) {
        s.paintKept(painter, exposed, at);
    } else {
        if (at) painter->translate((QPointF(*at) - toDevice.map(QPointF(0, 0))) / s.scale);
        if (s.paintVector(painter, exposed) && !s.renderPending) {
            s.renderPending = true;
            // The timer finds the drawing through its state, if it still exists.
            QTimer::singleShot(RENDER_DELAY_MS, qApp,
                               [self = std::weak_ptr<State>(m_state)] { State::renderStep(self); });
        }
    }
    painter->restore();
}

void PictureDrawing::State::paintKept(QPainter* painter, const QRectF& exposed,
                                      const std::optional<QPoint>& at) const {
    const QRectF box(QPointF(0, 0), size());
    if (source()->plain) {
        painter->fillRect(box, *source()->plain);
        return;
    }
    // The exposed part in the rendering's pixels, with a margin so that the edges of a
    // partly drawn frame fall outside its clip.
    const QRect all(QPoint(0, 0), runs ? runs->size() : pixmap.size());
    const QRect part = scale > 0 ? QRectF(exposed.topLeft() * scale, exposed.size() * scale)
                                           .toAlignedRect()
                                           .adjusted(-2, -2, 2, 2) &
                                       all
                                 : all;
    if (part.isEmpty()) return;
    if (!at) {
        // Drawn at another scale than its rendering's (a picture made in memory, a frame
        // grabbed at another size): stretched to its box.
        const QRectF target =
            scale > 0 ? QRectF(QPointF(part.topLeft()) / scale, QSizeF(part.size()) / scale) : box;
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        if (runs)
            painter->drawImage(target, runs->unpack(part));
        else
            painter->drawPixmap(target, pixmap, QRectF(part));
        return;
    }
    // In the device's pixels from its origin on: plain copies, sharp at any scale; runs go
    // band by band through one small buffer.
    painter->setWorldTransform(QTransform::fromTranslate(at->x(), at->y()) *
                               painter->deviceTransform().inverted() * painter->worldTransform());
    if (!runs) {
        painter->drawPixmap(QRectF(part), pixmap, QRectF(part));
        return;
    }
    QImage& band =
        unpackBuffer(part.width(),
                     runs->isOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int top = part.top(); top <= part.bottom(); top += UNPACKED_ROWS) {
        const QRect rows(part.left(), top, part.width(),
                         std::min(UNPACKED_ROWS, part.bottom() + 1 - top));
        runs->unpackInto(band, rows);
        painter->drawImage(rows.topLeft(), band, QRect(QPoint(0, 0), rows.size()));
    }
}

// Not rendered at this scale yet: the frame draws the vector picture itself, which costs
// less than a rendering, over the pixels its rendering will cover, and the rendering is
// made once the frame is out.
bool PictureDrawing::State::paintVector(QPainter* painter, const QRectF& exposed) {
    Picture::Source* src = source();
    QSvgRenderer renderer(src->resource);
    if (!renderer.isValid()) return false;
    const qreal margin = 2 / scale;
    painter->setClipRect(exposed.adjusted(-margin, -margin, margin, margin), Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, QRectF(QPointF(0, 0), QSizeF(pixels()) / scale));
    drewVector = true;
    // Others who draw it at this scale after this item has gone render it at once.
    const QString key = keyFor(src->resource, pixels(), scale);
    if (!cache().contains(key)) cache().insert(key, new Rendering{}, 0);
    return true;
}
