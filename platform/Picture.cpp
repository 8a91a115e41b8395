#include "platform/Picture.h"

#include "platform/Log.h"
#include "platform/PixelRuns.h"

#include <QCache>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

struct Picture::Source {
    QString resource{};
    QPixmap fixed{};
    QSizeF size{};
    bool sized = false;
    bool rendered = false;
    bool drawnAsVector = false;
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
constexpr qreal BAND_POINTS = 320;

// Renderings by resource, size and scale; the cost is in KiB.
qint64 boundFor(qreal scale) {
    return qint64(STAGES_KEPT * STAGE_POINTS * scale * scale * 4);
}

struct Rendering {
    QPixmap pixmap;
    std::shared_ptr<const PixelRuns> runs;
};

QCache<QString, Rendering>& cache() {
    static QCache<QString, Rendering> renderings(int(boundFor(1) / 1024));
    return renderings;
}

int kib(qint64 bytes) {
    return int((bytes + 1023) / 1024);
}

int kib(const QPixmap& pixmap) {
    return kib(qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8);
}

QString keyFor(const QString& resource, const QSize& pixels, qreal scale) {
    return QStringLiteral("%1@%2x%3@%4")
        .arg(resource)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(qRound(scale * 1000));
}

QString runsKey(const QString& resource, const QSize& pixels, qreal scale) {
    return keyFor(resource, pixels, scale) + QStringLiteral("#runs");
}

bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

bool isPlain(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    if (qAlpha(first) != 255) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != first) return false;
    }
    return true;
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

bool Picture::wasDrawnAsVector() const {
    return m_source && m_source->drawnAsVector;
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

QSize Picture::pixelsFor(const QSizeF& points, qreal scale) {
    return QSize(std::max(1, qRound(points.width() * scale)),
                 std::max(1, qRound(points.height() * scale)));
}

bool Picture::isKeptAsRuns(qreal scale) const {
    if (!m_source || !m_source->fixed.isNull()) return false;
    const QSize pixels = pixelsFor(size(), scale);
    return qreal(pixels.width()) * pixels.height() > RUNS_FROM_POINTS;
}

QPixmap Picture::pixmap(const QSizeF& points, qreal scale) const {
    if (!m_source) return QPixmap();
    if (!m_source->fixed.isNull()) return m_source->fixed;
    if (points.isEmpty()) return QPixmap();
    const QString key = keyFor(m_source->resource, pixelsFor(points, scale), scale);
    if (const Rendering* kept = cache().object(key); kept && !kept->pixmap.isNull())
        return kept->pixmap;
    const QPixmap made = render(points, scale);
    if (!made.isNull()) cache().insert(key, new Rendering{made, nullptr}, kib(made));
    return made;
}

std::shared_ptr<const PixelRuns> Picture::cachedRuns(qreal scale) const {
    if (!m_source || !m_source->fixed.isNull() || size().isEmpty()) return nullptr;
    const QString key = runsKey(m_source->resource, pixelsFor(size(), scale), scale);
    if (const Rendering* kept = cache().object(key); kept && kept->runs) return kept->runs;
    return nullptr;
}

bool Picture::isPlainKnown() const {
    return !m_source || !m_source->fixed.isNull() || m_source->plainKnown;
}

void Picture::drawVector(QPainter* painter, const QRectF& target, const QRectF& clip) const {
    if (!m_source || !m_source->fixed.isNull()) return;
    QSvgRenderer renderer(m_source->resource);
    if (!renderer.isValid()) return;
    m_source->drawnAsVector = true;
    painter->save();
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    renderer.render(painter, target);
    painter->restore();
}

std::shared_ptr<const PixelRuns> Picture::runs(qreal scale) const {
    RunsRendering rendering(*this, scale); // done at once when the cache holds them
    while (!rendering.isDone())
        rendering.renderBand();
    return rendering.result();
}

struct Picture::RunsRendering::State {
    QSvgRenderer renderer;
    QImage band;
    QSize pixels;
    int top = 0;
    PixelRuns packed;
};

Picture::RunsRendering::RunsRendering(const Picture& picture, qreal scale)
    : m_picture(picture), m_scale(scale) {
    if (std::shared_ptr<const PixelRuns> kept = picture.cachedRuns(scale)) {
        m_result = std::move(kept);
        return;
    }
    if (!picture.m_source || !picture.m_source->fixed.isNull() || picture.size().isEmpty()) return;
    auto state = std::make_unique<State>();
    if (!state->renderer.load(picture.m_source->resource)) return;
    state->pixels = pixelsFor(picture.size(), scale);
    // Bands of a third of the stage, each packed before the next is drawn: the whole
    // rendering never stands in memory at once.
    const int bandRows = std::max(1, qRound(BAND_POINTS * scale));
    state->band = QImage(state->pixels.width(), std::min(bandRows, state->pixels.height()),
                         QImage::Format_ARGB32_Premultiplied);
    if (state->band.isNull()) return;
    m_state = std::move(state);
}

Picture::RunsRendering::~RunsRendering() = default;

bool Picture::RunsRendering::isDone() const {
    return !m_state;
}

bool Picture::RunsRendering::isFor(const Picture& picture, qreal scale) const {
    return picture == m_picture && qFuzzyCompare(scale, m_scale);
}

void Picture::RunsRendering::renderBand() {
    if (!m_state) return;
    State& s = *m_state;
    s.band.fill(Qt::transparent);
    {
        QPainter painter(&s.band);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -s.top);
        s.renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(s.pixels)));
    }
    s.packed.append(s.band, std::min(s.band.height(), s.pixels.height() - s.top));
    s.top += s.band.height();
    if (s.top < s.pixels.height()) return;

    s.packed.finish();
    Source& source = *m_picture.m_source;
    source.rendered = true;
    ++s_renderCount;
    auto made = std::make_shared<const PixelRuns>(std::move(s.packed));
    source.plainKnown = true;
    if (made->isPlain()) source.plain = QColor::fromRgb(made->firstPixel());
    cache().insert(runsKey(source.resource, s.pixels, m_scale), new Rendering{QPixmap(), made},
                   kib(made->bytes()));
    m_result = std::move(made);
    m_state.reset();
}

std::shared_ptr<const PixelRuns> Picture::RunsRendering::result() const {
    return m_result;
}

std::optional<QColor> Picture::plainColor() const {
    if (!m_source || !m_source->fixed.isNull()) return std::nullopt;
    if (!m_source->plainKnown) {
        // Found out by rendering it once; kept for the items that draw it, unless it
        // is plain and they fill its box instead.
        const qreal scale = viewScale();
        if (isKeptAsRuns(scale))
            runs(scale);
        else
            pixmap(size(), scale);
    }
    return m_source->plain;
}

QPixmap Picture::render(const QSizeF& points, qreal scale) const {
    if (!m_source) return QPixmap();
    if (!m_source->fixed.isNull()) return m_source->fixed;
    if (points.isEmpty() || size().isEmpty()) return QPixmap();
    QSvgRenderer renderer(m_source->resource);
    const QSize pixels = pixelsFor(points, scale);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return QPixmap();
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    m_source->rendered = true;
    ++s_renderCount;
    // A rendering without a see-through pixel is the same bytes as RGB32, which is drawn
    // by plain copies.
    if (isOpaque(image)) {
        if (points == size()) {
            m_source->plainKnown = true;
            if (isPlain(image)) m_source->plain = QColor::fromRgb(image.pixel(0, 0));
        }
        image.reinterpretAsFormat(QImage::Format_RGB32);
    } else if (points == size()) {
        m_source->plainKnown = true;
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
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
