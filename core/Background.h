#pragma once

#include "platform/Display.h"

// A screen's full-screen picture, chosen by its background code.
class Background : public Stage::Image {
public:
    explicit Background(double resolution, QGraphicsItem* parent = nullptr);
    static Picture pictureFor(double resolution);
};
