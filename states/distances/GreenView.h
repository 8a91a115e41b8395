#pragma once

#include "rules/DistanceViews.h"

#include <optional>

class QGraphicsItem;
class Screen;
namespace Stage {
class Image;
class TextField;
} // namespace Stage

// The distance screen's green view: a picture of a green with the distances to its front,
// centre and back beside markers on its centre line, or a message when the hole has no
// points. An update that changes no figure on it draws nothing.
class GreenView {
public:
    void build(Screen* screen);
    // Hides every element; the next draw() shows what it draws whatever was shown before.
    void hide();
    void draw(const DistanceViews::GreenPlot& plot);

private:
    struct Mark {
        Stage::TextField* distance = nullptr;
        QGraphicsItem* marker = nullptr;
        QGraphicsItem* line = nullptr;
        void show(std::optional<int> figure, const QString& unit);
    };

    Stage::Image* m_green = nullptr;
    Stage::TextField* m_message = nullptr;
    Mark m_front;
    Mark m_centre;
    Mark m_back;
    std::optional<DistanceViews::GreenPlot> m_drawnPlot; // none: the view is to be drawn
};
