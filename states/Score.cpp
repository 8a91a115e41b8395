/*
 * Edits the score, putts and fairway result of one player on one hole, writing straight into
 * state->currentRound. The round's current player and hole decide what is shown; the steppers pass
 * that player and entry to HoleScoring, then redraw the rows it may have changed. Each stepper
 * action ends in entryChanged(), which updates state->changesMadeToScore. A hole change hands that
 * flag to ScoreEntry::saveAndSend, which decides whether the round is saved and published. init()
 * must build the hole bar and the tabs before the dots and labels, which use them.
 */
#include "states/Score.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/RoundExit.h"
#include "core/StateMachine.h"
#include "rules/HoleScoring.h"
#include "rules/RoundChrome.h"
#include "rules/RoundText.h"
#include "rules/ScoreEntry.h"
#include "rules/StrokeAllocation.h"

using namespace GameConstants;
using ScoreEntry::Control;

namespace {

constexpr double WHITE_BACKGROUND = 16777215;
constexpr qreal STEPPER_X = 270;
// The three rows are 180 apart, and each caption takes its y from its row: "Putts" stands at 450 +
// 20 = 470.
constexpr qreal SCORE_ROW_Y = 270;
constexpr qreal PUTTS_ROW_Y = 450;
constexpr qreal FAIRWAY_ROW_Y = 630;
constexpr int COUNT_VALUE_SIZE = 42;
constexpr int CHOICE_VALUE_SIZE = 36;
constexpr qreal CAPTION_X = 30;
constexpr qreal CAPTION_ROW_OFFSET = 20; // captions stand a little lower than their rows
constexpr int CAPTION_SIZE = 28;
constexpr qreal DOT_SCALE = 0.5;
constexpr qreal SUMMARY_SCALE = 1.5;
constexpr qreal SUMMARY_X = 20;
constexpr qreal SUMMARY_FOOT_GAP = 130;

} // namespace

Score::Score(StateMachine* state) : Screen(state) {}

void Score::init() {
    Chrome::background(this, WHITE_BACKGROUND);
    m_holeBar = std::make_unique<Chrome::HoleBar>(this, [this] { onHoleChanged(); });
    Chrome::inRoundMenuBar(this, {.own = Chrome::Slot::Score,
                                  .longLabels = false,
                                  .ownSlotActs = false,
                                  .greyed = {},
                                  .navigate = [this](int code) { onLeave(code); }});
    CreatePlayerTabs();
    AddScoreStepper();
    AddPuttsStepper();
    AddFWStepper();
    InitiateScoreindicator();
    AddLabels();
    // Each visit spreads the strokes afresh: the tee screen may have changed them.
    StrokeAllocation::SetExtraStrokesPerHole(state->currentRound);
}

void Score::CreatePlayerTabs() {
    m_tabBar = Chrome::playerTabBar(this, [this](int index) { tabBar_changeHandler(index); });
}

void Score::AddScoreStepper() {
    m_score = Chrome::buttonStepper(this, QPointF(STEPPER_X, SCORE_ROW_Y),
                                    Chrome::StepperKind::Count, COUNT_VALUE_SIZE,
                                    {.down = [this] { onDecreaseScore(); },
                                     .value = [this] { onSetPar(); },
                                     .up = [this] { onIncreaseScore(); }});
    // "Black\nOut" takes two lines.
    m_score.value->setFitsLabel(true);
    // The first value is read from the round, so an entry made on an earlier visit shows again.
    m_score.setValue(ScoreEntry::scoreText(shownPlayer().playerScore[shownEntry()]));
}

void Score::AddPuttsStepper() {
    m_putts = Chrome::buttonStepper(this, QPointF(STEPPER_X, PUTTS_ROW_Y),
                                    Chrome::StepperKind::Count, COUNT_VALUE_SIZE,
                                    {.down = [this] { onDecreaseputts(); },
                                     .value = [this] { onSetTwoPutts(); },
                                     .up = [this] { onIncreaseputts(); }});
    setPuttsText();
}

void Score::AddFWStepper() {
    // This stepper has no action on its value: a fairway result is changed only with the two side
    // buttons, left and right.
    m_fairway = Chrome::buttonStepper(
        this, QPointF(STEPPER_X, FAIRWAY_ROW_Y), Chrome::StepperKind::Choice, CHOICE_VALUE_SIZE,
        {.down = [this] { onFWLeft(); }, .value = nullptr, .up = [this] { onFWRight(); }});
    m_fairway.value->setFitsLabel(true); // "Miss Right"
    setFWHitText();
}

void Score::InitiateScoreindicator() {
    // Clamped because the count both spaces the dots and limits how many of them may show.
    const int players = RoundLimits::clampPlayers(state->currentRound.numberOfPlayers);
    const qreal tabFoot = m_tabBar->graphicsProxyWidget()->sceneBoundingRect().bottom();
    // A dot is made for every possible slot, used or not, so that an index in m_dots is also a
    // player slot. SetScoreInputIndicator() keeps the surplus hidden.
    for (int slot = 0; slot < RoundLimits::MAX_PLAYERS; ++slot) {
        auto* dot = new Stage::Image(Assets::tarvik.get("score_indicator_green"), layer());
        dot->setScale(DOT_SCALE);
        // boundingRect() gives the unscaled height, hence the factor: a picture 40 high is drawn
        // 20 high, so it starts 20 above the foot of the tabs and ends exactly on it.
        dot->setPos(RoundChrome::dotX(slot, players),
                    tabFoot - DOT_SCALE * dot->boundingRect().height());
        m_dots.append(dot);
    }
    SetScoreInputIndicator();
}

void Score::AddLabels() {
    const char* captions[] = {"Score", "Putts", "FW Hits"};
    const qreal rows[] = {SCORE_ROW_Y, PUTTS_ROW_Y, FAIRWAY_ROW_Y};
    for (int i = 0; i < 3; ++i)
        Chrome::textIn(this, QString::fromLatin1(captions[i]),
                       QRectF(CAPTION_X, rows[i] + CAPTION_ROW_OFFSET, 200, 70), CAPTION_SIZE,
                       BLACK_COLOR, Qt::AlignLeft | Qt::AlignTop);
    addParAndIndex();
    m_statsSummaryButton = new Stage::Button(Assets::tarvik.get("btn_stats_average"), QString(), 26,
                                             WHITE_COLOR, layer());
    m_statsSummaryButton->setScale(SUMMARY_SCALE);
    // Places the button by its lower edge, which ends 130 above the foot of the stage. With a
    // height of 40 it is drawn 60 high, so its top lies at STAGE_HEIGHT - 190.
    m_statsSummaryButton->setPos(SUMMARY_X, STAGE_HEIGHT - SUMMARY_FOOT_GAP -
                                                SUMMARY_SCALE * m_statsSummaryButton->height());
    Chrome::onTapOnce(m_statsSummaryButton, this, [this] { onStatsSummary(); });
}

void Score::addParAndIndex() {
    m_holeBar->refresh();
}

// Returns a reference into the round, not a copy: what HoleScoring writes through it is at once
// part of the data that is saved and published. It is looked up afresh on each call, so it follows
// a change of tab.
PlayerData& Score::shownPlayer() const {
    RoundData& round = state->currentRound;
    return round.player[ScoreEntry::currentSlot(round)];
}

int Score::shownEntry() const {
    return ScoreEntry::currentEntry(state->currentRound);
}

HoleValue Score::shownPar() const {
    return HoleScoring::parOf(state->currentRound.course, shownEntry());
}

void Score::SetInputValues() {
    m_score.setValue(ScoreEntry::scoreText(shownPlayer().playerScore[shownEntry()]));
    setPuttsText();
    setFWHitText();
}

void Score::setPuttsText() {
    m_putts.setValue(ScoreEntry::puttsText(shownPlayer().playerPutts[shownEntry()]));
}

void Score::setFWHitText() {
    m_fairway.setValue(ScoreEntry::fairwayText(shownPlayer().playerFwHit[shownEntry()]));
}

void Score::SetScoreInputIndicator() {
    const RoundData& round = state->currentRound;
    const int players = RoundLimits::clampPlayers(round.numberOfPlayers);
    const int entry = ScoreEntry::currentEntry(round);
    // A dot needs both a slot in play and a completed score on this hole. With two players who
    // have both finished the hole, dots 0 and 1 show, while 2 and 3 stay hidden whatever their
    // flags hold.
    for (int slot = 0; slot < m_dots.size(); ++slot)
        m_dots[slot]->setVisible(slot < players &&
                                 round.player[slot].playerScoreComplete[entry].isTrue());
}

// The hole bar has already moved the hole and shown its number, par and index.
void Score::onHoleChanged() {
    SetInputValues();
    SetScoreInputIndicator();
    // Only decides; the work is done below. It needs the flag as the entry controls left it, so
    // this must come before the flag is replaced at the end.
    const ScoreEntry::SaveAndSend steps =
        ScoreEntry::saveAndSend(Control::HoleButton, state->changesMadeToScore, state->livescore);
    if (steps.send) {
        // The message is built first, because publishing sends m_roundMessage as it stands;
        // without this step an earlier message would go out.
        CreateRoundPackageToServer();
        PublishRoundToServer();
    }
    if (steps.save) SaveRoundInDatabase();
    state->changesMadeToScore = steps.changesAfter;
}

// The index is not used: the rows take their player from the round, which must already name the
// new one. The dots need no refresh, since they depend on the hole and not on the tab.
void Score::tabBar_changeHandler(int) {
    SetInputValues();
}

void Score::onIncreaseScore() {
    // Of the three score controls only this one is given the blackout setting, as only raising a
    // score can run into a cap.
    showScore(
        HoleScoring::onIncreaseScore(shownPlayer(), shownEntry(), shownPar(), state->blackout));
}

void Score::onDecreaseScore() {
    showScore(HoleScoring::onDecreaseScore(shownPlayer(), shownEntry(), shownPar()));
}

void Score::onSetPar() {
    showScore(HoleScoring::onSetPar(shownPlayer(), shownEntry(), shownPar()));
}

// A score control may clear the putts, set the fairway and complete the hole.
void Score::showScore(const QString& shown) {
    m_score.setValue(shown);
    setPuttsText();
    setFWHitText();
    SetScoreInputIndicator();
    entryChanged();
}

void Score::onIncreaseputts() {
    // Redraws just the putts row afterwards; unlike a score control, this one leaves the other
    // rows and the dots as they are.
    HoleScoring::onIncreaseputts(shownPlayer(), shownEntry(), shownPar());
    setPuttsText();
    entryChanged();
}

void Score::onDecreaseputts() {
    HoleScoring::onDecreaseputts(shownPlayer(), shownEntry(), shownPar());
    setPuttsText();
    entryChanged();
}

void Score::onSetTwoPutts() {
    HoleScoring::onSetTwoPutts(shownPlayer(), shownEntry(), shownPar());
    setPuttsText();
    entryChanged();
}

void Score::onFWLeft() {
    HoleScoring::onFWLeft(shownPlayer(), shownEntry());
    setFWHitText();
    entryChanged();
}

void Score::onFWRight() {
    HoleScoring::onFWRight(shownPlayer(), shownEntry());
    setFWHitText();
    entryChanged();
}

void Score::entryChanged() {
    // Only the new flag is taken from the result. Its save and send answers are ignored here, so
    // tapping a stepper many times on one hole does not itself write or publish the round.
    state->changesMadeToScore =
        ScoreEntry::saveAndSend(Control::EntryControl, state->changesMadeToScore, state->livescore)
            .changesAfter;
    state->roundSave.entryChanged();
}

// Saves nothing: an entry made before is saved at the next hole change or exit.
void Score::onStatsSummary() {
    state->changeState(STATISTICS_SUMMARY_STATE);
}

void Score::onLeave(int code) {
    RoundExit::leaveThroughMenuBar(this, code);
}

void Score::CreateDataString() {
    m_dataString = RoundText::CreateDataString(state->currentRound);
}

// The root's save reports after this screen may have been left; a failure is shown on
// the screen shown then and sets the flag again.
void Score::SaveRoundInDatabase() {
    // The text is rebuilt for each save, so it holds the round as it is now and not as it was at
    // the last save.
    CreateDataString();
    state->roundSave.save(m_dataString);
}

void Score::CreateRoundPackageToServer() {
    m_roundMessage = RoundExit::roundMessage(state);
}

void Score::PublishRoundToServer() {
    RoundExit::publish(this, m_roundMessage);
}
