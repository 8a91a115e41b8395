#include "platform/Display.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleHints>
#include <QStyleOptionGraphicsItem>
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

Image::Image(const Picture& picture, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_drawing(picture) {
    // A large picture unpacks only the part a frame exposes.
    setFlag(ItemUsesExtendedStyleOption);
    m_drawing.onRedraw([this] { update(); });
}

void Image::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    m_drawing.paint(painter, option ? option->exposedRect : boundingRect());
}

void Image::setPicture(const Picture& picture) {
    if (picture == m_drawing.picture()) return;
    prepareGeometryChange();
    m_drawing.setPicture(picture);
    update();
}

Button::Button(const Picture& picture, const QString& label, int fontSize, unsigned labelColor,
               QGraphicsItem* parent)
    : QGraphicsObject(parent), m_drawing(picture), m_label(label), m_fontSize(fontSize),
      m_color(labelColor) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF Button::boundingRect() const {
    return QRectF(QPointF(0, 0), m_drawing.size());
}

void Button::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = boundingRect();
    m_drawing.paint(painter, box);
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
    m_drawing.setPicture(picture);
}

void Button::setSize(const QSizeF& size) {
    prepareGeometryChange();
    m_drawing.setSize(size);
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressed = true;
    event->accept();
}

static bool isSwipe(const QGraphicsSceneMouseEvent* event) {
    return isSwipe(event->buttonDownScreenPos(Qt::LeftButton), event->screenPos());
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
    : QGraphicsItem(parent), m_drawing(picture), m_borders(borders), m_size(size) {}

void NineSlice::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The borders are kept: the picture is rendered at its own size and stretched.
    const QPixmap& pixmap = m_drawing.renderNow();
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
