#pragma once

// What the start-up floors share: a plain widget window of the size asked on the command
// line ("640x960") that draws a 640 by 960 stage straight with its painter, scaled to fit
// as the app's stage is, and ends the process right after its first frame. No scene, no
// frame, no scroll bars: the least a window can do to show those pixels.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QWidget>
#include <functional>

namespace Floor {

constexpr int STAGE_WIDTH = 640;
constexpr int STAGE_HEIGHT = 960;

inline QSize windowSize(const QStringList& arguments) {
    const auto match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.value(1));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt())
                            : QSize(STAGE_WIDTH, STAGE_HEIGHT);
}

inline QFont font(int pixels) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    return f;
}

// A picture of the app's assets drawn as a vector at its own size (or the size given).
inline void picture(QPainter& p, const QString& file, QPointF at, qreal scale = 1) {
    QSvgRenderer svg(file);
    svg.render(&p, QRectF(at, QSizeF(svg.defaultSize()) * scale));
}

inline QSizeF pictureSize(const QString& file) {
    return QSvgRenderer(file).defaultSize();
}

// A line of text centred in a box of the stage.
inline void text(QPainter& p, const QString& line, int pixels, QColor color, QRectF box) {
    p.setFont(font(pixels));
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, line);
}

// Draws the stage through `draw` and leaves the event loop after the first frame; its
// children (inputs) are drawn in the same pass, before the loop turns again.
class Window : public QWidget {
public:
    explicit Window(std::function<void(QPainter&)> draw) : m_draw(std::move(draw)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The stage's scale in this window and its top left corner, centred as the app's.
    qreal scale() const {
        return std::min(width() / qreal(STAGE_WIDTH), height() / qreal(STAGE_HEIGHT));
    }
    QPointF origin() const {
        return QPointF((width() - STAGE_WIDTH * scale()) / 2,
                       (height() - STAGE_HEIGHT * scale()) / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.translate(origin());
        p.scale(scale(), scale());
        m_draw(p);
        QCoreApplication::exit(0);
    }

private:
    std::function<void(QPainter&)> m_draw;
};

} // namespace Floor
