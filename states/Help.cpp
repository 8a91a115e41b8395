/*
 * Shows one help text, chosen by the code found in state->currentState. init() looks the code up
 * with topic(), draws the text and then overwrites currentState with the screen to return to,
 * which onBack() reads. The one field thus carries first the topic and then the way back, so a
 * caller must set it to a help code before changing to this screen.
 */
#include "states/Help.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"

using namespace GameConstants;

namespace {

// Each text: its heading, a blank and an empty line, then paragraphs split by empty
// lines. The texts must fit the screen: the block does not scroll.
const QString BLACKOUT_TEXT = QStringLiteral(
    "BLACKOUT \n\n"
    "Blackout is a South African way of calculating the score. With Blackout on, a score "
    "that would earn no point on a hole is set automatically to par plus 2 plus the "
    "handicap strokes the player receives on that hole.\n\n"
    "If you have never heard of Blackouts in golf, you had better leave it off.");

// The pieces are joined with nothing between them, so the space that ends a piece keeps two words
// apart.
const QString LIVESCORE_TEXT = QStringLiteral(
    "PUBLISH SCORE \n\n"
    "With Publish score on, your score is sent to our server between the holes. Your data "
    "is then always backed up, and you can invite your friends to follow your score live "
    "while you play.\n\n"
    "When roaming abroad or on other networks it may be wise to switch it off until a WiFi "
    "connection is available, to keep your data charges under control.");

const QString GPSUPDATE_TEXT =
    QStringLiteral("GPS UPDATE INTERVAL \n\n"
                   "The time in secons beteween GPS updates. \n\n"
                   "Setting this to a higher value might save some battery on your device.");

// The examples are split by single line ends to stand as one block. Each number starts with its
// prefix: 47 and then 12345678 gives 4712345678.
const QString LOGIN_TEXT = QStringLiteral(
    "LOGIN \n\n"
    "Your user name is your unique international phone number. Only registered users can "
    "log in.\n\n"
    "The number is the country code followed by your local number, with no \"+\" and no "
    "\"0\" in front.\n\n"
    "US/Canada, Prefix: 1, Number 12025550143\n"
    "Australia, Prefix: 61, Number 61412345678\n"
    "UK, Prefix: 44, Number 447700900123\n"
    "South Africa, Prefix: 27, Number 27821234567\n"
    "Norway, Prefix: 47, Number 4712345678");

const QString CLUBS_TEXT = QStringLiteral(
    "DEFINE CLUBS \n\n"
    "Enter the names, models and manufacturers of the clubs in your golf bag. These clubs "
    "are offered when you measure how far you hit each club. You may have several clubs "
    "of one type, each under its own name.\n\n"
    "The distance stepper is set by hand and is meant for club suggestions. Learn your "
    "real distances from the measurements and the statistics to set it right; measured "
    "distances are shown at the bottom of the screen and in the statistics.\n\n"
    "Average: the average of all strokes hit with the club.\n"
    "Max: your maximum potential with the club.");

const QString BACKUP_TEXT = QStringLiteral(
    "BACKUP & RECOVER \n\n"
    "Backup copies all your data to our server, and the restore buttons bring it back at "
    "any time. Backup and restore overwrite existing data of the same name.\n\n"
    "This helps when you replace your device or use several devices and want to keep them "
    "in step: play with your phone, back up at home and restore on a tablet to study "
    "your statistics.\n\n"
    "These options are best used on WiFi or another fast network, since a connection lost "
    "during a backup or recovery may have unforeseen consequences.");

} // namespace

Help::Help(StateMachine* state) : Screen(state) {}

// Gives the text, its font size and the screen that "Back" leads to, or nothing for a code that is
// no help topic.
std::optional<Help::Topic> Help::topic(int code) {
    switch (code) {
    case HELP_BLACKOUT:
        return Topic{code, 26, SETTINGS_STATE, BLACKOUT_TEXT};
    case HELP_LIVESCORE:
        return Topic{code, 26, SETTINGS_STATE, LIVESCORE_TEXT};
    case HELP_GPSUPDATE:
        return Topic{code, 26, SETTINGS_STATE, GPSUPDATE_TEXT};
    case HELP_LOGIN:
        // The smallest size of all the topics: this text has the most separate lines, and what
        // does not fit cannot be scrolled to.
        return Topic{code, 23, LOGIN_STATE, LOGIN_TEXT};
    case HELP_CLUBS:
        return Topic{code, 24, CLUBS_NEW_STATE, CLUBS_TEXT};
    case HELP_BACKUP:
        return Topic{code, 24, BACKUP_STATE, BACKUP_TEXT};
    // The page then shows only its title and "Back", and init() leaves currentState as it was.
    default:
        return std::nullopt;
    }
}

void Help::init() {
    Chrome::background(this, WHITE_COLOR);
    Chrome::titleBar(this, QStringLiteral("Help"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"), [this] { onBack(); });

    if (const auto shown = topic(state->currentState)) {
        DisplayHelpText(*shown);
        // Done after the look-up, since it replaces the topic's code: HELP_LOGIN becomes
        // LOGIN_STATE, for example. Running init() again would then find no topic.
        state->currentState = shown->returnCode;
    }
}

void Help::DisplayHelpText(const Topic& topic) {
    // Leaves (STAGE_WIDTH - width) / 2 = 25 free on each side.
    const qreal width = STAGE_WIDTH - 50;
    auto* block = Chrome::text(this, topic.text,
                               QPointF((STAGE_WIDTH - width) / 2, Chrome::TITLE_BAR_HEIGHT + 10),
                               topic.fontSize);
    // The height takes off the same title bar and gap of 10 that the block's top adds, so the box
    // ends at the bottom of the stage. Change both together.
    block->setBox(width, STAGE_HEIGHT - Chrome::TITLE_BAR_HEIGHT - 10);
    block->setMultiline(true);
}

void Help::onBack() {
    // A value without a screen would leave the user stuck here: go to the rounds menu.
    const int code = state->currentState;
    // The check matters most when no topic was found, as currentState is then still the value that
    // init() met and not a return code from the table.
    state->changeState(state->hasScreen(code) ? code : MAIN_MENU_STATE);
}
