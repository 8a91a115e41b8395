#pragma once

#include "core/Screen.h"
#include "rules/StatsPages.h"

#include <QList>

namespace Stage {
class Button;
class Image;
class TextField;
} // namespace Stage
namespace Toolkit {
class TabBar;
}

// The statistics of one player of the round on three pages (general, score, putts).
// Each page is a picture with its captions and grid; the screen writes the figures into
// it and shows one page's picture and figures at a time. From here the user reaches the
// club statistics, the skins game, the audience invitation and the tee screen.
class Statistics : public Screen {
    Q_OBJECT
public:
    explicit Statistics(StateMachine* state);
    void init() override;

    // The anchor of the figures' grid: the handicap box starts 20 left of and 10 above it.
    static constexpr qreal coordinateHcpX = 130;
    static constexpr qreal coordinateHcpY = 290;

private:
    void CreatePlayerTabs();
    void AddCommonLabels();
    void AddCommonValues();
    void AddLabelsGeneral();
    void AddStatGeneralValues();
    void AddLabelsScoring();
    void AddStatScoreValues();
    void AddDetailsLabel();
    void AddDetailsValues();

    void tabBar_changeHandler();
    void onStatsGeneral();
    void onStatsScore();
    void onStatsPutts();
    void onShotTrackingStats();
    void onGames();
    void onShareScore();
    void onAdjustStrokes();

    // Refills what the event asks for, then shows the page it leaves shown.
    void refresh(StatsPages::Event event);
    void showPage(StatsPages::Page page);
    Stage::TextField* label(qreal dx, qreal dy, qreal width, int size);
    Stage::Button* tapArea(QPointF position);

    StatsPages::Page m_shown = StatsPages::Page::General;

    Stage::Image* background_general = nullptr;
    Stage::Image* background_score = nullptr;
    Stage::Image* background_putts = nullptr;
    Stage::Button* shareButton = nullptr;
    Stage::Button* stats_general = nullptr;
    Stage::Button* stats_score = nullptr;
    Stage::Button* stats_putts = nullptr;
    Stage::Button* adjustStrokesButton = nullptr;
    Toolkit::TabBar* m_tabs = nullptr;

    Stage::TextField* hcpLabel = nullptr;
    Stage::TextField* extraStrokesLabel = nullptr;
    Stage::TextField* throughHolesLabel = nullptr;

    Stage::TextField* toParLabel = nullptr;
    Stage::TextField* grossLabel = nullptr;
    Stage::TextField* stablefordLabel = nullptr;
    Stage::TextField* girLabel = nullptr;
    Stage::TextField* fwHitsLabel = nullptr;
    Stage::TextField* puttsLabel = nullptr;

    Stage::TextField* averagePar3Label = nullptr;
    Stage::TextField* averagePar4Label = nullptr;
    Stage::TextField* averagePar5Label = nullptr;
    Stage::TextField* eagleLabel = nullptr;
    Stage::TextField* birdieLabel = nullptr;
    Stage::TextField* parLabel = nullptr;
    Stage::TextField* bogieLabel = nullptr;
    Stage::TextField* doubleLabel = nullptr;
    Stage::TextField* tripleLabel = nullptr;

    Stage::TextField* fwMissLeftLabel = nullptr;
    Stage::TextField* fwHitLabel = nullptr;
    Stage::TextField* fwMissRightLabel = nullptr;
    Stage::TextField* OnePuttLabel = nullptr;
    Stage::TextField* TwoPuttLabel = nullptr;
    Stage::TextField* ThreePuttLabel = nullptr;

    QList<Stage::TextField*> m_generalLabels, m_scoreLabels, m_puttsLabels;
};
