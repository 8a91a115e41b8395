#pragma once

#include "core/ListScreen.h"

namespace Stage {
class Button;
class TextField;
} // namespace Stage

// The club statistics of the round's statistics section: the clubs of the golf bag on
// the left; a chosen club's longest and average tracked shot on the right, with a way to
// the list of its shots. An empty bag offers the golf bag instead.
class Stats_Distances : public ListScreen {
    Q_OBJECT
public:
    explicit Stats_Distances(StateMachine* state);
    void init() override;

private:
    void ListClubs();
    void resultHandler(const SqlResult& result) override;
    void SetOutputStatsLabels();
    void list_changeHandler(int index, const QString& text) override;
    void LoadStatisticsFromDatabase(const QString& club);
    void shotListResultHandler(const QString& club, const SqlResult& result);
    void shotListErrorHandler(const Failure& failure);
    void showFigures(const QString& longest, const QString& average, bool anyShot);
    void onBack();
    void onGames();
    void onViewShots();
    void onConfigureClubs();

    Stage::TextField* longestDistanceText = nullptr;
    Stage::TextField* averageDistanceText = nullptr;
    Stage::Button* viewShotsButton = nullptr;
};
