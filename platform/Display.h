#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QMargins>
#include <QPixmap>
#include <QString>

#include "platform/Picture.h"

class QPropertyAnimation;

// Display objects of the stage: every item is placed in stage points (640 by 960).
namespace Stage {

// The font every screen draws its own texts in; the stage size in points is its pixel size.
QFont font(int size, bool bold = false);
QColor color(unsigned rgb);
// Whether a pointer that went down at one screen point and is now at another has travelled
// farther than a tap may (the platform's drag distance): it is swiping, not tapping.
bool isSwipe(QPointF downAt, QPointF now);

// A picture from the atlas (or any pixmap) at its own size in points, drawn from a rendering
// at the view's scale; it also takes taps on transparent parts.
class Image : public QGraphicsItem {
public:
    explicit Image(const Picture& picture, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_picture.size()); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    // The rendering it last drew (null before its first frame): a pixmap, or for a
    // large picture its runs of pixels.
    QPixmap drawnPixmap() const { return m_drawn; }
    const PixelRuns* drawnRuns() const { return m_runs.get(); }
    qreal drawnRunsScale() const { return m_runsScale; }

private:
    void paintRuns(QPainter* painter, const QRectF& exposed);
    void renderLater();
    static void renderStep(const std::weak_ptr<Image*>& self,
                           std::shared_ptr<Picture::RunsRendering> rendering);

    Picture m_picture;
    QPixmap m_drawn;
    std::shared_ptr<const PixelRuns> m_runs;
    qreal m_runsScale = 0;
    bool m_renderPending = false;
    bool m_drewVector = false;
    // Lets a rendering made after a frame find the item, if it still exists.
    std::shared_ptr<Image*> m_self;
};

// The rendering of a picture an item keeps for its frames, at a size in points: made again
// only when the view's scale changes (or the item clears it).
const QPixmap& drawable(const Picture& picture, QPixmap& kept, const QSizeF& points);

// A button made of a picture and a label centred on it. It fires triggered() once per
// tap: on release inside it, after a press inside it. A press that travels farther than
// the platform's drag distance is a swipe, not a tap, wherever it ends. stopListening()
// makes it inert.
class Button : public QGraphicsObject {
    Q_OBJECT
public:
    Button(const Picture& picture, const QString& label, int fontSize, unsigned labelColor,
           QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    void setLabelColor(unsigned rgb);
    unsigned labelColor() const { return m_color; }
    void setBold(bool bold);
    // Labels that would not fit on the picture are drawn smaller (a stepper's "Miss Right"
    // and its two-line texts, the title-bar buttons' labels); off by default.
    void setFitsLabel(bool fits);
    // The size the label is drawn at: its own, or smaller when it is fitted.
    int drawnFontSize() const;
    void setPicture(const Picture& picture);
    const Picture& picture() const { return m_picture; }
    QPixmap drawnPixmap() const { return m_drawn; }
    // Stretches the picture to this size (a zero size: the picture's own size).
    void setSize(const QSizeF& size);
    qreal width() const { return boundingRect().width(); }
    qreal height() const { return boundingRect().height(); }

    void stopListening() { m_listening = false; }
    void startListening() { m_listening = true; }
    bool isListening() const { return m_listening; }

signals:
    void triggered();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    static bool isSwipe(const QGraphicsSceneMouseEvent* event);

    Picture m_picture;
    QPixmap m_drawn;
    QSizeF m_size;
    QString m_label;
    int m_fontSize;
    unsigned m_color;
    bool m_bold = false;
    bool m_fitsLabel = false;
    bool m_listening = true;
    bool m_pressed = false;
};

// Plain text (never rich text) in a box: font size, colour, bold, alignment, one or
// several lines. Without a box the item is as large as its text.
class TextField : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TextField(const QString& text = QString(), int fontSize = 26, unsigned rgb = 0x000000,
                       QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setFontSize(int size);
    void setColor(unsigned rgb);
    void setBold(bool bold);
    void setAlignment(Qt::Alignment alignment);
    void setBox(qreal width, qreal height); // fixed box; text wraps when multiline
    void setMultiline(bool multiline);

private:
    QSizeF naturalSize() const;
    QString m_text;
    int m_size;
    QColor m_color;
    bool m_bold = false;
    bool m_multiline = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QSizeF m_box;
};

// A picture stretched to a size with its borders kept (nine-slice).
class NineSlice : public QGraphicsItem {
public:
    NineSlice(const Picture& picture, const QMargins& borders, const QSizeF& size,
              QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    void setSize(const QSizeF& size);

private:
    Picture m_picture;
    QPixmap m_drawn;
    QMargins m_borders;
    QSizeF m_size;
};

// Animates a property of an object; loops == -1 repeats until stopped. The animation
// is owned by the target and stops with it.
QPropertyAnimation* tween(QObject* target, const QByteArray& property, const QVariant& from,
                          const QVariant& to, int milliseconds, int loops = 1);

} // namespace Stage
