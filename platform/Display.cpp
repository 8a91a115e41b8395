#include "platform/Display.h"

#include "platform/PixelRuns.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleHints>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>

namespace Stage {

QFont font(int size, bool bold) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(qMax(1, size));
    f.setBold(bold);
    return f;
}

bool isSwipe(QPointF downAt, QPointF now) {
    return (now - downAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance();
}

QColor color(unsigned rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

const QPixmap& drawable(const Picture& picture, QPixmap& kept, const QSizeF& points) {
    if (kept.isNull() || !qFuzzyCompare(kept.devicePixelRatio(), Picture::viewScale()))
        kept = picture.pixmap(points, Picture::viewScale());
    return kept;
}

namespace {

// Rows of a large picture unpacked at a time: one small buffer, reused by every frame.
constexpr int BAND_ROWS = 64;
// How long a screen's large pictures are drawn as vectors before they are rendered: its
// first frames and the data that follows them (a list's rows) come first.
constexpr int RENDER_DELAY_MS = 250;

QImage& bandBuffer(int width, QImage::Format format) {
    static QImage buffers[2];
    QImage& band = buffers[format == QImage::Format_RGB32 ? 0 : 1];
    if (band.width() < width || band.format() != format) band = QImage(width, BAND_ROWS, format);
    return band;
}

} // namespace

Image::Image(const Picture& picture, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_picture(picture), m_self(std::make_shared<Image*>(this)) {
    // A large picture unpacks only the part a frame exposes.
    setFlag(ItemUsesExtendedStyleOption);
}

void Image::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const qreal scale = Picture::viewScale();
    const bool large = m_picture.isKeptAsRuns(scale);
    if (!large || m_picture.isPlainKnown()) {
        if (const std::optional<QColor> plain = m_picture.plainColor()) {
            painter->fillRect(boundingRect(), *plain);
            return;
        }
    }
    const QRectF exposed = option ? option->exposedRect : boundingRect();
    if (large) {
        if (!m_runs || !qFuzzyCompare(m_runsScale, scale)) {
            m_runs = m_picture.cachedRuns(scale);
            m_runsScale = scale;
        }
        if (!m_runs && !m_drewVector && m_picture.wasDrawnAsVector()) {
            // Another item drew it and went before its rendering was made (a screen left
            // and opened again at once): it is wanted again, so it is rendered now and kept.
            m_runs = m_picture.runs(scale);
        }
        if (m_runs) {
            paintRuns(painter, exposed);
            return;
        }
        // Not rendered at this scale yet: this frame draws the vector picture itself, which
        // costs less than a rendering, and the rendering is made once the frame is out.
        m_picture.drawVector(painter, boundingRect(), exposed);
        m_drewVector = true;
        renderLater();
        return;
    }
    const QPixmap& pixmap = drawable(m_picture, m_drawn, m_picture.size());
    if (pixmap.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect(), pixmap, QRectF(pixmap.rect()));
}

void Image::renderLater() {
    if (m_renderPending) return;
    m_renderPending = true;
    QTimer::singleShot(RENDER_DELAY_MS, qApp,
                       [self = std::weak_ptr<Image*>(m_self)] { renderStep(self, nullptr); });
}

// One band of the rendering a turn, for as long as the item is there and still shows the
// same picture at the same scale.
void Image::renderStep(const std::weak_ptr<Image*>& self,
                       std::shared_ptr<Picture::RunsRendering> rendering) {
    const auto image = self.lock();
    if (!image) return; // its screen has gone: nobody needs the rendering
    Image* item = *image;
    const Picture& picture = item->m_picture;
    const qreal scale = Picture::viewScale();
    if (!picture.isKeptAsRuns(scale)) {
        item->m_renderPending = false;
        return;
    }
    if (!rendering || !rendering->isFor(picture, scale))
        rendering = std::make_shared<Picture::RunsRendering>(picture, scale);
    rendering->renderBand();
    if (!rendering->isDone()) {
        QTimer::singleShot(0, qApp, [self, rendering] { renderStep(self, rendering); });
        return;
    }
    item->m_renderPending = false;
    item->m_runs = rendering->result();
    item->m_runsScale = scale;
    // What the frames showed is the same picture, unless it turned out plain.
    if (picture.plainColor()) item->update();
}

void Image::paintRuns(QPainter* painter, const QRectF& exposed) {
    const qreal scale = m_runsScale;
    // The exposed part in the rendering's pixels, with a margin so that the edges of a
    // partly drawn frame fall outside its clip.
    const QRectF wanted(exposed.topLeft() * scale, exposed.size() * scale);
    const QRect pixels =
        wanted.toAlignedRect().adjusted(-2, -2, 2, 2) & QRect(QPoint(0, 0), m_runs->size());
    if (pixels.isEmpty()) return;
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    if (toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), scale) &&
        qFuzzyCompare(toDevice.m22(), scale)) {
        // Drawn pixel for pixel at whole device pixels, band by band: plain copies, sharp at
        // any scale, through one small buffer.
        const QPointF origin = toDevice.map(QPointF(0, 0));
        const QPoint at(qRound(origin.x()), qRound(origin.y()));
        QImage& band =
            bandBuffer(pixels.width(), m_runs->isOpaque() ? QImage::Format_RGB32
                                                          : QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        painter->save();
        painter->resetTransform();
        for (int top = pixels.top(); top <= pixels.bottom(); top += BAND_ROWS) {
            const QRect rows(pixels.left(), top, pixels.width(),
                             std::min(BAND_ROWS, pixels.bottom() + 1 - top));
            m_runs->unpackInto(band, rows);
            painter->drawImage(QPointF(at + rows.topLeft()) / ratio, band,
                               QRectF(QPointF(0, 0), QSizeF(rows.size())));
        }
        painter->restore();
        return;
    }
    const QImage part = m_runs->unpack(pixels);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale),
                       part);
}

void Image::setPicture(const Picture& picture) {
    if (picture == m_picture) return;
    prepareGeometryChange();
    m_picture = picture;
    m_drawn = QPixmap();
    m_runs.reset();
    m_drewVector = false;
    update();
}

Button::Button(const Picture& picture, const QString& label, int fontSize, unsigned labelColor,
               QGraphicsItem* parent)
    : QGraphicsObject(parent), m_picture(picture), m_label(label), m_fontSize(fontSize),
      m_color(labelColor) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF Button::boundingRect() const {
    if (!m_size.isEmpty()) return QRectF(QPointF(0, 0), m_size);
    return QRectF(QPointF(0, 0), m_picture.size());
}

void Button::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = boundingRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull()) {
        // Rendered at the size it is drawn, so a stretched button stays sharp.
        const QPixmap& pixmap = drawable(m_picture, m_drawn, box.size());
        painter->drawPixmap(box, pixmap, QRectF(pixmap.rect()));
    }
    if (m_label.isEmpty()) return;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font(drawnFontSize(), m_bold));
    painter->setPen(color(m_color));
    painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, m_label);
}

void Button::setFitsLabel(bool fits) {
    m_fitsLabel = fits;
    update();
}

int Button::drawnFontSize() const {
    if (!m_fitsLabel || m_label.isEmpty()) return m_fontSize;
    constexpr int MIN_SIZE = 8;
    // The picture's rounded ends take about a tenth of its width on either side; half of
    // that stays free above and below.
    const qreal margin = std::max<qreal>(8, boundingRect().width() * 0.1);
    const QRectF room = boundingRect().adjusted(margin, margin / 2, -margin, -margin / 2);
    int size = m_fontSize;
    for (; size > MIN_SIZE; size -= 2) {
        const QRectF needed = QFontMetricsF(font(size, m_bold))
                                  .boundingRect(room, Qt::AlignCenter | Qt::TextDontClip, m_label);
        if (needed.width() <= room.width() && needed.height() <= room.height()) break;
    }
    return std::max(size, MIN_SIZE);
}

void Button::setLabel(const QString& label) {
    m_label = label;
    update();
}

void Button::setLabelColor(unsigned rgb) {
    m_color = rgb;
    update();
}

void Button::setBold(bool bold) {
    m_bold = bold;
    update();
}

void Button::setPicture(const Picture& picture) {
    prepareGeometryChange();
    m_picture = picture;
    m_drawn = QPixmap();
}

void Button::setSize(const QSizeF& size) {
    prepareGeometryChange();
    m_size = size;
    m_drawn = QPixmap();
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressed = true;
    event->accept();
}

bool Button::isSwipe(const QGraphicsSceneMouseEvent* event) {
    return Stage::isSwipe(event->buttonDownScreenPos(Qt::LeftButton), event->screenPos());
}

// A finger that sets off from a button to swipe (a list, the cards) has not tapped it, even
// when it comes back.
void Button::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (isSwipe(event)) m_pressed = false;
}

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool inside = m_pressed && !isSwipe(event) && boundingRect().contains(event->pos());
    m_pressed = false;
    if (inside && m_listening && isVisible()) emit triggered();
}

TextField::TextField(const QString& text, int fontSize, unsigned rgb, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_text(text), m_size(fontSize), m_color(color(rgb)) {
    setAcceptedMouseButtons(Qt::NoButton);
}

QSizeF TextField::naturalSize() const {
    const QFontMetricsF metrics(font(m_size, m_bold));
    const QRectF r = metrics.boundingRect(QRectF(0, 0, 100000, 100000), Qt::AlignLeft, m_text);
    return QSizeF(r.width() + 4, qMax(r.height(), metrics.height()) + 2);
}

QRectF TextField::boundingRect() const {
    if (!m_box.isEmpty()) return QRectF(QPointF(0, 0), m_box);
    return QRectF(QPointF(0, 0), naturalSize());
}

void TextField::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_text.isEmpty()) return;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font(m_size, m_bold));
    painter->setPen(m_color);
    int flags = static_cast<int>(m_alignment);
    if (m_multiline) flags |= Qt::TextWordWrap;
    painter->drawText(boundingRect(), flags, m_text);
}

void TextField::setText(const QString& text) {
    prepareGeometryChange();
    m_text = text;
    update();
}

void TextField::setFontSize(int size) {
    prepareGeometryChange();
    m_size = size;
}

void TextField::setColor(unsigned rgb) {
    m_color = color(rgb);
    update();
}

void TextField::setBold(bool bold) {
    prepareGeometryChange();
    m_bold = bold;
}

void TextField::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TextField::setBox(qreal width, qreal height) {
    prepareGeometryChange();
    m_box = QSizeF(width, height);
}

void TextField::setMultiline(bool multiline) {
    m_multiline = multiline;
    update();
}

NineSlice::NineSlice(const Picture& picture, const QMargins& borders, const QSizeF& size,
                     QGraphicsItem* parent)
    : QGraphicsItem(parent), m_picture(picture), m_borders(borders), m_size(size) {}

void NineSlice::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The borders are kept: the picture is rendered at its own size and stretched.
    const QPixmap& pixmap = drawable(m_picture, m_drawn, m_picture.size());
    if (pixmap.isNull()) return;
    const qreal dpr = pixmap.devicePixelRatio();
    const QMargins source(qRound(m_borders.left() * dpr), qRound(m_borders.top() * dpr),
                          qRound(m_borders.right() * dpr), qRound(m_borders.bottom() * dpr));
    QPixmap unscaled = pixmap;
    unscaled.setDevicePixelRatio(1);
    qDrawBorderPixmap(painter, boundingRect().toRect(), m_borders, unscaled, unscaled.rect(),
                      source, QTileRules());
}

void NineSlice::setSize(const QSizeF& size) {
    prepareGeometryChange();
    m_size = size;
}

QPropertyAnimation* tween(QObject* target, const QByteArray& property, const QVariant& from,
                          const QVariant& to, int milliseconds, int loops) {
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->setLoopCount(loops);
    animation->start();
    return animation;
}

} // namespace Stage
