#include "states/Settings.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Toolkit.h"

#include <QLineEdit>
#include <algorithm>

using namespace GameConstants;

namespace {

constexpr int LABEL_FONT_SIZE = 28;
constexpr qreal MARGIN = 20;
constexpr qreal BACKUP_BUTTON_Y = 150;
constexpr qreal LAST_BACKUP_Y = 262; // under the backup button
constexpr qreal FIRST_ROW_Y = 320;
constexpr qreal ROW_HEIGHT = 100;
constexpr qreal HELP_SCALE = 0.8;
constexpr qreal HELP_SIZE = 64 * HELP_SCALE;
constexpr qreal HELP_X = STAGE_WIDTH - 10 - HELP_SIZE;
// Every control ends at the same line, left of the help buttons.
constexpr qreal CONTROL_RIGHT = HELP_X - 20;

constexpr qreal SWITCH_WIDTH = 100; // the theme's track and its border
constexpr qreal SWITCH_HEIGHT = 52;
constexpr qreal UNIT_SWITCH_WIDTH = 150;
constexpr qreal STEPPER_WIDTH = 170;
constexpr qreal STEPPER_HEIGHT = 64;
constexpr qreal STEPPER_BUTTON_WIDTH = 56;

qreal rowCentre(int row) {
    return FIRST_ROW_Y + row * ROW_HEIGHT + ROW_HEIGHT / 2;
}

void rowLabel(Screen* screen, const QString& label, int row) {
    auto* field = Chrome::text(screen, label, QPointF(MARGIN, FIRST_ROW_Y + row * ROW_HEIGHT),
                               LABEL_FONT_SIZE);
    field->setBox(CONTROL_RIGHT - MARGIN, ROW_HEIGHT);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

Toolkit::Toggle* addSwitch(Screen* screen, int row, qreal width,
                           Toolkit::Toggle::Look look = Toolkit::Toggle::Look::Plain) {
    auto* toggle = new Toolkit::Toggle(look);
    toggle->resize(qRound(width), qRound(SWITCH_HEIGHT));
    Toolkit::place(toggle, screen->layer(),
                   QPointF(CONTROL_RIGHT - width, rowCentre(row) - SWITCH_HEIGHT / 2));
    return toggle;
}

void addHelp(Screen* screen, int row, int topicCode) {
    auto* help =
        Chrome::helpButton(screen, QPointF(HELP_X, rowCentre(row) - HELP_SIZE / 2), topicCode);
    help->setScale(HELP_SCALE);
}

} // namespace

Settings::Settings(StateMachine* state) : Screen(state) {}

void Settings::init() {
    Chrome::background(this, 16777215);
    Chrome::titleBar(this, QStringLiteral("Settings"));
    Chrome::mainMenuBar(this, Chrome::Section::Settings);
    Chrome::choiceButton(this, QStringLiteral("Backup/Recover User Data"), BACKUP_BUTTON_Y,
                         [this] { onBackup(); });
    Chrome::choiceButton(this, QStringLiteral("Configure Clubs in GolfBag"), Chrome::choiceFootY(),
                         [this] { onConfigureClubs(); });
    addLastBackupLine();
    addRows();
}

void Settings::addLastBackupLine() {
    const QString date = UserSettings::lastBackup.get();
    // Before the first backup there is no date to show.
    auto* line = Chrome::text(this,
                              QStringLiteral("Last Backup this device:  ") +
                                  (date.isEmpty() ? QStringLiteral("never") : date),
                              QPointF(MARGIN, LAST_BACKUP_Y), LABEL_FONT_SIZE);
    line->setBox(STAGE_WIDTH - 2 * MARGIN, 50);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Settings::addRows() {
    // Each control gets its stored value before it is listened to, so showing the
    // screen writes nothing.

    rowLabel(this, QStringLiteral("Publish score"), 0);
    livescoreToggleSwitch = addSwitch(this, 0, SWITCH_WIDTH);
    livescoreToggleSwitch->setChecked(UserSettings::livescore.get());
    connect(livescoreToggleSwitch, &QCheckBox::toggled, this,
            &Settings::livescoreToggleSwitch_changeHandler);
    addHelp(this, 0, HELP_LIVESCORE);

    // The unit switch reads "Meter" on its on side and "Yards" on its off side; its
    // knob is narrower than the plain switches' to leave room for the word.
    rowLabel(this, QStringLiteral("Measurement Unit"), 1);
    unitToggleSwitch = addSwitch(this, 1, UNIT_SWITCH_WIDTH, Toolkit::Toggle::Look::Wide);
    unitToggleSwitch->setChecked(UserSettings::unit.get());
    unitSideLabel = Chrome::textIn(this, QString(), QRectF(), 22, WHITE_COLOR);
    unitSideLabel->setBold(true);
    connect(unitToggleSwitch, &QCheckBox::toggled, this, &Settings::unitToggleSwitch_changeHandler);

    rowLabel(this, QStringLiteral("Blackout"), 2);
    blackoutToggleSwitch = addSwitch(this, 2, SWITCH_WIDTH);
    blackoutToggleSwitch->setChecked(UserSettings::blackout.get());
    connect(blackoutToggleSwitch, &QCheckBox::toggled, this,
            &Settings::blackoutToggleSwitch_changeHandler);
    addHelp(this, 2, HELP_BLACKOUT);

    rowLabel(this, QStringLiteral("GPS Update (sec)"), 3);
    stepStepper = new Toolkit::Stepper(1, 9, 1, Toolkit::Stepper::Look::ButtonsAtTheSides);
    stepStepper->setAlignment(Qt::AlignCenter);
    // The theme's padding would push the minimum size past the row's room.
    stepStepper->setFixedSize(qRound(STEPPER_WIDTH), qRound(STEPPER_HEIGHT));
    // Stepped by its buttons only: no keyboard comes up on a phone.
    stepStepper->setFocusPolicy(Qt::NoFocus);
    if (auto* edit = stepStepper->findChild<QLineEdit*>()) edit->setReadOnly(true);
    const QPointF stepperPos(CONTROL_RIGHT - STEPPER_WIDTH, rowCentre(3) - STEPPER_HEIGHT / 2);
    Toolkit::place(stepStepper, layer(), stepperPos);
    // Whatever the store holds is shown within the stepper's range (and not written).
    stepStepper->setValue(qRound(UserSettings::gpsUpdateInterval.get()));
    Chrome::textIn(this, QStringLiteral("-"),
                   QRectF(stepperPos, QSizeF(STEPPER_BUTTON_WIDTH, STEPPER_HEIGHT)), 34,
                   WHITE_COLOR);
    Chrome::textIn(this, QStringLiteral("+"),
                   QRectF(stepperPos + QPointF(STEPPER_WIDTH - STEPPER_BUTTON_WIDTH, 0),
                          QSizeF(STEPPER_BUTTON_WIDTH, STEPPER_HEIGHT)),
                   34, WHITE_COLOR);
    connect(stepStepper, &QSpinBox::valueChanged, this, &Settings::stepStepper_changeHandler);
    addHelp(this, 3, HELP_GPSUPDATE);

    showUnitSide(unitToggleSwitch->isChecked());
}

void Settings::showUnitSide(bool metres) {
    // The word sits on the coloured part of the track, away from the knob.
    const QRectF track = unitToggleSwitch->graphicsProxyWidget()->sceneBoundingRect();
    const qreal wordWidth = track.width() * 0.67;
    unitSideLabel->setText(metres ? QStringLiteral("Meter") : QStringLiteral("Yards"));
    unitSideLabel->setBox(wordWidth, track.height());
    unitSideLabel->setPos(metres ? track.left() : track.right() - wordWidth, track.top());
}

void Settings::livescoreToggleSwitch_changeHandler(bool on) {
    state->storeLivescore(on);
}

void Settings::unitToggleSwitch_changeHandler(bool metres) {
    state->storeUnit(metres);
    showUnitSide(metres);
}

void Settings::blackoutToggleSwitch_changeHandler(bool on) {
    state->storeBlackout(on);
}

void Settings::stepStepper_changeHandler(int seconds) {
    UserSettings::gpsUpdateInterval.set(seconds);
}

void Settings::onBackup() {
    state->changeState(BACKUP_STATE);
}

void Settings::onConfigureClubs() {
    // The golf bag's "Back" follows this return code.
    state->currentState = SETTINGS_STATE;
    state->changeState(GOLFBAG_STATE);
}
