/*
 * Draws the distances to the front, centre and back of a green as marks on a fixed picture.
 * build() creates the items once on the screen's layer and must run before the other two methods;
 * draw() then takes a plot at each update and changes only texts and visibility. The last plot
 * drawn is remembered so that an equal one costs nothing, and hide() forgets it.
 */
#include "states/distances/GreenView.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "platform/Display.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPen>

using GameConstants::STAGE_WIDTH;
using GameConstants::WHITE_COLOR;

namespace {

// The picture's top edge, and the markers on the centre line relative to it (the picture
// is drawn to put its green's back, centre and front there).
constexpr qreal GREEN_TOP = 185;
// On the stage the centre lies at 185 + 335 = 520, the back at 445 and the front at 595: the back
// of the green is at the top.
constexpr qreal CENTRE_MARKER_Y = GREEN_TOP + 335;
constexpr qreal BACK_MARKER_Y = CENTRE_MARKER_Y - 75;
constexpr qreal FRONT_MARKER_Y = CENTRE_MARKER_Y + 75;
constexpr qreal MARKER_RADIUS = 5;
constexpr qreal LINE_LENGTH = 50;
constexpr qreal CENTRE_STROKE = 30;
constexpr qreal MESSAGE_Y = 350;

// With a flat cap a line ends exactly at its end points; a square one would add half the pen's
// width, 2.5, at each end.
QPen blackPen() {
    QPen pen(Qt::black, 5);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void GreenView::build(Screen* screen) {
    QGraphicsItem* layer = screen->layer();
    m_green = new Stage::Image(Assets::greenTexture, layer);
    m_green->setPos(0, GREEN_TOP);

    // An ellipse item takes its bounding box, so the radius is subtracted to put the middle of the
    // dot at y.
    auto marker = [layer](qreal y) {
        auto* item = new QGraphicsEllipseItem(STAGE_WIDTH / 2.0 - MARKER_RADIUS, y - MARKER_RADIUS,
                                              2 * MARKER_RADIUS, 2 * MARKER_RADIUS, layer);
        item->setBrush(Qt::black);
        item->setPen(Qt::NoPen);
        return item;
    };
    auto line = [layer](qreal x1, qreal y1, qreal x2, qreal y2) {
        auto* item = new QGraphicsLineItem(x1, y1, x2, y2, layer);
        item->setPen(blackPen());
        return item;
    };
    // Built in this order so that the items stack as they always have.
    const qreal mid = STAGE_WIDTH / 2.0;
    // The lines run away from each other, up, down and to the right, which keeps the three texts
    // apart: back from 325 to 395, centre from 490 to 550, front from 645 to 715.
    m_back.line = line(mid, BACK_MARKER_Y, mid, BACK_MARKER_Y - LINE_LENGTH);
    m_front.line = line(mid, FRONT_MARKER_Y, mid, FRONT_MARKER_Y + LINE_LENGTH);
    m_centre.line = line(mid, CENTRE_MARKER_Y, mid + CENTRE_STROKE, CENTRE_MARKER_Y);
    m_back.marker = marker(BACK_MARKER_Y);
    m_centre.marker = marker(CENTRE_MARKER_Y);
    m_front.marker = marker(FRONT_MARKER_Y);

    const qreal textHeight = 70;
    m_back.distance = Chrome::centredLine(screen, QString(),
                                          BACK_MARKER_Y - LINE_LENGTH - textHeight, 55, textHeight);
    m_back.distance->setBold(true);
    m_front.distance =
        Chrome::centredLine(screen, QString(), FRONT_MARKER_Y + LINE_LENGTH, 55, textHeight);
    m_front.distance->setBold(true);
    m_centre.distance = Chrome::textIn(
        screen, QString(), QRectF(mid + CENTRE_STROKE + 10, CENTRE_MARKER_Y - 30, 250, 60), 45,
        WHITE_COLOR, Qt::AlignLeft | Qt::AlignVCenter);
    m_centre.distance->setBold(true);
    m_message =
        Chrome::centredLine(screen, DistanceViews::NO_COORDINATES_MESSAGE, MESSAGE_Y, 24, 40);
}

void GreenView::hide() {
    // Without this, a following draw() with the same plot would return early and leave the view
    // hidden.
    m_drawnPlot.reset();
    m_green->setVisible(false);
    m_message->setVisible(false);
    for (const Mark* mark : {&m_front, &m_centre, &m_back}) {
        mark->distance->setVisible(false);
        mark->marker->setVisible(false);
        mark->line->setVisible(false);
    }
}

// Without a figure the whole mark is hidden and its old text stays in the field unseen. A figure
// of 143 with the unit "m" reads "143 m".
void GreenView::Mark::show(std::optional<int> figure, const QString& unit) {
    // Setting a text redraws its field: leave it alone when its text stays.
    if (figure) {
        const QString text = QString::number(*figure) + QLatin1Char(' ') + unit;
        if (distance->text() != text) distance->setText(text);
    }
    distance->setVisible(figure.has_value());
    marker->setVisible(figure.has_value());
    line->setVisible(figure.has_value());
}

void GreenView::draw(const DistanceViews::GreenPlot& plot) {
    // An empty m_drawnPlot equals no plot, so the first draw after build() or hide() goes through.
    if (m_drawnPlot == plot) return;
    m_drawnPlot = plot;
    m_green->setVisible(plot.pictureShown);
    m_message->setVisible(!plot.pictureShown);
    // Each mark depends on its own figure, so one can be missing while the others are shown.
    m_front.show(plot.front, plot.unitLabel);
    m_centre.show(plot.centre, plot.unitLabel);
    m_back.show(plot.back, plot.unitLabel);
}
