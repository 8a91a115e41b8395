#pragma once

#include "core/InRoundChrome.h"
#include "core/Screen.h"
#include "objects/HoleValue.h"

#include <QList>
#include <QString>
#include <memory>

struct PlayerData;

// Score entry: one hole at a time, each player's strokes, putts and fairway result. It
// saves the round into `rounds` (through the root's RoundSave) at a hole change after an
// entry changed and whenever it is left through the in-round menu bar, and publishes the
// live score at those moments when publishing is on and an entry changed since the last
// sending.
class Score : public Screen {
    Q_OBJECT
public:
    explicit Score(StateMachine* state);
    void init() override;

private:
    void CreatePlayerTabs();
    void AddScoreStepper();
    void AddPuttsStepper();
    void AddFWStepper();
    void InitiateScoreindicator();
    void AddLabels();

    // Refreshes of the view.
    void addParAndIndex();
    void SetInputValues();
    void setPuttsText();
    void setFWHitText();
    void SetScoreInputIndicator();

    // Handlers, in the order a user meets them.
    void onHoleChanged(); // "<" and ">" after the hole bar has stepped
    void tabBar_changeHandler(int index);
    void onIncreaseScore();
    void onDecreaseScore();
    void onSetPar();
    void onIncreaseputts();
    void onDecreaseputts();
    void onSetTwoPutts();
    void onFWLeft();
    void onFWRight();
    void onStatsSummary();
    void onLeave(int code); // "Stats", "GPS", "Card", "Stop"

    // The player and hole entry the rows show, and the hole's par.
    PlayerData& shownPlayer() const;
    int shownEntry() const;
    HoleValue shownPar() const;

    // An entry control has run: the flag is set even when nothing changed.
    void entryChanged();
    void showScore(const QString& shown);

    void CreateDataString();
    void SaveRoundInDatabase();
    void CreateRoundPackageToServer();
    void PublishRoundToServer();

    std::unique_ptr<Chrome::HoleBar> m_holeBar;
    Toolkit::TabBar* m_tabBar = nullptr;
    Chrome::ButtonStepper m_score;
    Chrome::ButtonStepper m_putts;
    Chrome::ButtonStepper m_fairway;
    QList<Stage::Image*> m_dots; // scoreCompletePlayer1 to 4
    Stage::Button* m_statsSummaryButton = nullptr;

    QString m_dataString;   // the round data text last built
    QString m_roundMessage; // the Round message last built
};
