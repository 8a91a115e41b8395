/*
 * Builds the form for one club and keeps a single distance in step across two controls. Creating
 * the inputs comes first, because filling them writes into the text fields, the stepper and the
 * slider. A null current club gives a new form at once; otherwise a query's result handler fills
 * it. Stepper taps and slider moves both change m_distance, which saving reads together with the
 * field texts.
 */
#include "states/Clubs_New.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"

#include <QSignalBlocker>

using namespace GameConstants;

namespace {

constexpr qreal FIELD_X = 20;
constexpr qreal FIRST_FIELD_Y = 130;
constexpr qreal FIELD_WIDTH = 300;
constexpr qreal FIELD_HEIGHT = 60;
constexpr qreal FIELD_GAP = 20;
constexpr int FIELD_FONT_SIZE = 32;
constexpr int FIELD_MAX_LENGTH = 20;
constexpr int CAPTION_FONT_SIZE = 32;

// The 3 stands for the text fields above and must follow their number: their tops are at 130, 210
// and 290, the last ends at 350, and the stepper starts at 130 + 3 * 80 + 20 = 390.
constexpr qreal STEPPER_Y = FIRST_FIELD_Y + 3 * (FIELD_HEIGHT + FIELD_GAP) + 20;
constexpr int STEPPER_VALUE_FONT_SIZE = 38;
constexpr qreal SLIDER_GAP = 20;
constexpr qreal SLIDER_HEIGHT = 60;
constexpr int SLIDER_PAGE = 10;
constexpr qreal HELP_SIZE = 64;

// Indexed by the Field enum, so the order here must match it.
const char* const CAPTIONS[] = {"Club", "Model", "Manufacturer"};

// A stored text longer than a user may type is shown whole, from its beginning.
void showStored(Toolkit::TextInput* input, const QString& value) {
    // The limit is raised before the text goes in, so that it already admits the whole value: 26
    // characters in a field limited to 20 raise it to 26. A shorter value leaves the limit alone.
    if (value.size() > input->limit()) input->setLimit(static_cast<int>(value.size()));
    input->setText(value);
    input->setCursorPosition(0);
}

} // namespace

Clubs_New::Clubs_New(StateMachine* state) : Screen(state) {}

void Clubs_New::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Edit Clubs"));
    Chrome::rightTitleButton(this, QStringLiteral("Save"), [this] { onSave(); });
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });
    CreateInputFields();
    FillPlayerData();
    Chrome::mainMenuBar(this, Chrome::Section::Settings);
    Chrome::helpButton(this, QPointF(STAGE_WIDTH - 10 - HELP_SIZE, Chrome::TITLE_BAR_HEIGHT + 10),
                       HELP_CLUBS);
    Chrome::choiceButton(this, QStringLiteral("View All Shots with this Club"),
                         Chrome::choiceFootY(), [this] { onViewAllShotsWithCurrentClub(); });
}

void Clubs_New::CreateInputFields() {
    for (int i = 0; i < FieldCount; ++i) {
        const QPointF pos(FIELD_X, FIRST_FIELD_Y + i * (FIELD_HEIGHT + FIELD_GAP));
        m_inputs[i] =
            Chrome::textInput(this, pos, QSizeF(FIELD_WIDTH, FIELD_HEIGHT), FIELD_FONT_SIZE,
                              FIELD_MAX_LENGTH, QString::fromLatin1(CAPTIONS[i]));
        Stage::TextField* caption = m_inputs[i].caption;
        caption->setFontSize(CAPTION_FONT_SIZE);
        // The box runs from the caption's own left edge to the right edge of the stage.
        caption->setBox(STAGE_WIDTH - caption->pos().x(), FIELD_HEIGHT);
    }
    AddDistanceStepper();
}

void Clubs_New::AddDistanceStepper() {
    m_stepper = Chrome::buttonStepper(this, QPointF(0, STEPPER_Y), Chrome::StepperKind::Count,
                                      STEPPER_VALUE_FONT_SIZE,
                                      {.down = [this] { ondecreaseDistance(); },
                                       .value = {},
                                       .up = [this] { onIncreaseDistance(); }});
    // The stepper starts at x = 0, so the right edge of its up button is its full width. The
    // caption's position and the slider's length both derive from it.
    const qreal stepperWidth = m_stepper.up->x() + m_stepper.up->width();
    const qreal stepperHeight = m_stepper.value->height();

    auto* caption = Chrome::textIn(
        this, ClubBag::distanceCaption(state->unitLabel),
        QRectF(stepperWidth + 15, STEPPER_Y, STAGE_WIDTH - stepperWidth - 15, stepperHeight),
        CAPTION_FONT_SIZE, BLACK_COLOR, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setMultiline(true);

    slider = new Toolkit::Slider(ClubBag::DistanceStepper::SLIDER_MIN,
                                 ClubBag::DistanceStepper::SLIDER_MAX);
    slider->setSingleStep(1);
    slider->setPageStep(SLIDER_PAGE);
    // With tracking on, valueChanged is emitted during a drag, so the number follows the slider
    // before it is released.
    slider->setTracking(true);
    slider->resize(qRound(stepperWidth), qRound(SLIDER_HEIGHT));
    Toolkit::place(slider, layer(), QPointF(0, STEPPER_Y + stepperHeight + SLIDER_GAP));
    showDistance();
    connect(slider, &QSlider::valueChanged, this, &Clubs_New::slider_changeHandler);
}

void Clubs_New::FillPlayerData() {
    // Only a null club means a new one; an empty but non-null name is still looked up in the
    // table.
    if (state->currentClub.isNull()) {
        showForm(ClubBag::newClubForm(state->lastUsedClubManufacturer));
        return;
    }
    statement(QStringLiteral("SELECT * FROM clubsTable WHERE club = ?"), {state->currentClub},
              [this](const SqlResult& result) { loadClubCompleteHandler(result); });
}

void Clubs_New::loadClubCompleteHandler(const SqlResult& result) {
    // Without a matching row the form stays as it was built.
    if (!result.rows || result.rows->isEmpty()) return;
    const QVariantMap& row = result.rows->first();
    showForm(ClubBag::loadedClubForm(ClubBag::ClubRow{
        row.value(QStringLiteral("club")).toString(), row.value(QStringLiteral("model")).toString(),
        row.value(QStringLiteral("manufacturer")).toString(),
        row.value(QStringLiteral("distance")).toString()}));
}

void Clubs_New::showForm(const ClubBag::ClubForm& form) {
    showStored(input(Club), form.club);
    showStored(input(Model), form.model);
    showStored(input(Manufacturer), form.manufacturer);
    m_distance = ClubBag::DistanceStepper(form.distance);
    showDistance();
}

// The slider follows the distance; placing it is no move of the user's, so it never
// changes the distance (one beyond the slider's end stays as it is).
void Clubs_New::showDistance() {
    m_stepper.setValue(QString::number(m_distance.value()));
    // Without the blocker, a changed position would emit valueChanged and slider_changeHandler
    // would write that position back into m_distance. It lasts until the method returns.
    const QSignalBlocker quiet(slider);
    slider->setValue(m_distance.sliderPosition());
}

// Nothing is written on this way out, so edits to the fields and the distance are dropped.
void Clubs_New::onBack() {
    state->changeState(GOLFBAG_STATE);
}

// The golf bag opens at once: its list is read after the write, on the same connection.
void Clubs_New::onSave() {
    const ClubBag::ClubForm form{input(Club)->text(), input(Model)->text(),
                                 input(Manufacturer)->text(), m_distance.value()};
    const ClubBag::ClubRow row = form.toRow();
    // One statement serves new and edited clubs: a row that clashes on a unique key is replaced
    // instead of failing the insert. The screen is left right after this call, hence
    // AfterLeaving::Run; the failure handler captures nothing of the screen and only logs.
    statement(QStringLiteral("INSERT OR REPLACE INTO clubsTable (club, model, manufacturer, "
                             "distance) VALUES (?, ?, ?, ?)"),
              {row.club, row.model, row.manufacturer, row.distance}, {},
              {.onFailure =
                   [](const Failure& failure) {
                       qCDebug(lcSql).noquote()
                           << "Failed saving new Club: " + failure.message << failure.details;
                   },
               .afterLeaving = AfterLeaving::Run});
    // Set without waiting for the write's outcome; FillPlayerData passes it to the next new club's
    // form.
    state->lastUsedClubManufacturer = form.manufacturer;
    state->changeState(GOLFBAG_STATE);
}

void Clubs_New::ondecreaseDistance() {
    m_distance.decrease();
    showDistance();
}

void Clubs_New::onIncreaseDistance() {
    m_distance.increase();
    showDistance();
}

void Clubs_New::slider_changeHandler(int value) {
    m_distance.setFromSlider(value);
    // Only the number is refreshed, since the slider already stands where the user moved it.
    m_stepper.setValue(QString::number(m_distance.value()));
}

// The shots of the club as it was loaded, not of the name being typed.
void Clubs_New::onViewAllShotsWithCurrentClub() {
    state->currentState = CLUBS_NEW_STATE;
    state->changeState(SHOT_LIST_STATE);
}
