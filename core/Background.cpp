/*
 * Turns a numeric background code into one of the shared pictures, once, while the image is
 * constructed, so Assets::init() must have run by then.
 */
#include "core/Background.h"

#include "core/Assets.h"

Picture Background::pictureFor(double resolution) {
    if (resolution == 0) return Assets::bg_mainmenuTexture;
    if (resolution == 16777215) return Assets::bg_whiteTexture;
    if (resolution == 17) return Assets::bg_statsgeneralTexture;
    if (resolution == 18) return Assets::bg_statsscoreTexture;
    if (resolution == 19) return Assets::bg_statsputtsTexture;
    if (resolution == 26) return Assets::bg_scorecardTexture;
    if (resolution == 27) return Assets::bg_skinsTexture;
    if (resolution == 47) return Assets::bg_statssummaryTexture;
    // An unlisted code, such as 20, falls through to the blank picture.
    return Assets::bg_blankTexture;
}

Background::Background(double resolution, QGraphicsItem* parent)
    : Stage::Image(pictureFor(resolution), parent) {}
