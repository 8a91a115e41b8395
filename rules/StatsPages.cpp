/*
 * Maps an event and the page now shown to a set of refill flags and the next page, keeping no
 * state of its own.
 */
#include "rules/StatsPages.h"

namespace StatsPages {

Refresh refreshOn(Event event, Page shown) {
    Refresh r;
    switch (event) {
    case Event::Open:
        r = {true, true, true, true, Page::General};
        break;
    // The tabs leave the common figures alone: the player is still the same.
    case Event::GeneralTab:
        r = {true, true, false, false, Page::General};
        break;
    case Event::ScoreTab:
        r = {false, false, true, false, Page::Score};
        break;
    case Event::PuttsTab:
        r = {false, false, false, true, Page::Putts};
        break;
    case Event::PlayerTab:
        // The common figures always follow the player, whichever page is shown.
        r = {true, shown == Page::General, shown == Page::Score, shown == Page::Putts, shown};
        break;
    }
    return r;
}

} // namespace StatsPages
