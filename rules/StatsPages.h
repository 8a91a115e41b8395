#pragma once

// The three pages of the round statistics and what each event there refills.
namespace StatsPages {

enum class Page { General, Score, Putts };

enum class Event {
    Open,       // the screen is built: first player, every page filled
    GeneralTab, // a page tab, also on the page already shown
    ScoreTab,
    PuttsTab,
    PlayerTab // another player chosen in the tab bar
};

// What to refill for the player shown, and the page shown afterwards.
struct Refresh {
    bool common = false;
    bool general = false;
    bool score = false;
    bool putts = false;
    Page shownAfter = Page::General;
    bool operator==(const Refresh&) const = default;
};
Refresh refreshOn(Event event, Page shown);

// "Games" is offered only when there is someone to play against.
constexpr bool gamesButtonShown(int numberOfPlayers) {
    return numberOfPlayers > 1;
}

// The share button lies under the score and putts pictures: only the general page shows it.
constexpr bool shareButtonShown(Page shown) {
    return shown == Page::General;
}

} // namespace StatsPages
