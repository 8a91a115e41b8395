#include "platform/Picture.h"

#include "platform/Log.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

struct Picture::Source {
    QString resource;
    QPixmap fixed;
    QSizeF size;
    bool sized = false;
    bool rendered = false;
    bool plainKnown = false;
    std::optional<QColor> plain; // one opaque colour all over
};

namespace {

qreal s_viewScale = 1;
int s_renderCount = 0;

// How many full stages of pictures the cache holds: the backgrounds of the round views a
// golfer cycles through on every hole (score entry, distances, card, statistics, skins,
// summary), so that a hole's screen changes render nothing after the first hole.
constexpr int STAGES_KEPT = 7;
constexpr qreal STAGE_POINTS = 640.0 * 960.0;

// Renderings by resource and scale; the cost is in KiB.
qint64 boundFor(qreal scale) {
    return qint64(STAGES_KEPT * STAGE_POINTS * scale * scale * 4);
}

QCache<QString, QPixmap>& cache() {
    static QCache<QString, QPixmap> renderings(int(boundFor(1) / 1024));
    return renderings;
}

int kib(const QPixmap& pixmap) {
    return int((qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 + 1023) / 1024);
}

QSize pixelsFor(const QSizeF& points, qreal scale) {
    return QSize(std::max(1, qRound(points.width() * scale)),
                 std::max(1, qRound(points.height() * scale)));
}

QString keyFor(const QString& resource, const QSize& pixels, qreal scale) {
    return QStringLiteral("%1@%2x%3@%4")
        .arg(resource)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(qRound(scale * 1000));
}

// A rendering without a see-through pixel (a full-stage background, 2.4 MiB at four bytes
// a pixel) is kept in three bytes a pixel: the same colours, a quarter less memory.
QPixmap compact(const QImage& image, bool& plain) {
    const QRgb first = image.pixel(0, 0);
    plain = true;
    bool opaque = true;
    for (int y = 0; y < image.height() && (plain || opaque); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            plain = plain && line[x] == first;
            opaque = opaque && qAlpha(line[x]) == 255;
        }
    }
    plain = plain && opaque;
    if (opaque)
        return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB888),
                                  Qt::NoFormatConversion);
    return QPixmap::fromImage(image);
}

} // namespace

Picture::Picture(const QString& resource)
    : m_source(std::make_shared<Source>(
          Source{resource, QPixmap(), QSizeF(), false, false, false, {}})) {}

Picture::Picture(const QPixmap& pixmap)
    : m_source(
          pixmap.isNull()
              ? nullptr
              : std::make_shared<Source>(Source{
                    QString(), pixmap, pixmap.deviceIndependentSize(), true, true, true, {}})) {}

bool Picture::isNull() const {
    return !m_source || size().isEmpty();
}

QSizeF Picture::size() const {
    if (!m_source) return QSizeF();
    if (!m_source->sized) {
        m_source->sized = true;
        const QSvgRenderer renderer(m_source->resource);
        if (renderer.isValid())
            m_source->size = renderer.defaultSize();
        else
            qCWarning(lcScreen).noquote() << "Cannot read the picture" << m_source->resource;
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

QPixmap Picture::pixmap(const QSizeF& points, qreal scale) const {
    if (!m_source) return QPixmap();
    if (!m_source->fixed.isNull()) return m_source->fixed;
    if (points.isEmpty()) return QPixmap();
    const QString key = keyFor(m_source->resource, pixelsFor(points, scale), scale);
    if (const QPixmap* kept = cache().object(key)) return *kept;
    const QPixmap made = render(points, scale);
    if (!made.isNull()) cache().insert(key, new QPixmap(made), kib(made));
    return made;
}

std::optional<QColor> Picture::plainColor() const {
    if (!m_source || !m_source->fixed.isNull()) return std::nullopt;
    if (!m_source->plainKnown) {
        // Found out by rendering it once; kept for the items that draw it, unless it
        // is plain and they fill its box instead.
        const qreal scale = viewScale();
        const QPixmap made = render(size(), scale);
        if (!made.isNull() && !m_source->plain)
            cache().insert(keyFor(m_source->resource, pixelsFor(size(), scale), scale),
                           new QPixmap(made), kib(made));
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
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    bool plain = false;
    QPixmap pixmap = compact(image, plain);
    m_source->plainKnown = true;
    if (plain) m_source->plain = QColor::fromRgb(image.pixel(0, 0));
    pixmap.setDevicePixelRatio(scale);
    m_source->rendered = true;
    ++s_renderCount;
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
