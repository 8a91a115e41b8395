/*
 * Fixes the numbers that screens, chrome and navigation have to agree on. The screen codes are
 * what StateMachine::changeState() receives, both from the slots of the in-round menu bar and from
 * a list screen that builds itself afresh. The other groups are number sets of their own and reuse
 * small integers, so 0 is the main menu, distance-only play and the coordinates list depending on
 * where it is used.
 */
#pragma once

#include "rules/AppVersion.h"

#include <QString>

// Named constants shared by every screen: screen codes, help topics, play modes,
// units, colours, font sizes and the stage size.
namespace GameConstants {

// Screen codes.
inline constexpr int MAIN_MENU_STATE = 0;
inline constexpr int LOGIN_STATE = 1;
inline constexpr int COURSES_STATE = 3;
inline constexpr int PLAYERS_STATE = 4;
inline constexpr int SETTINGS_STATE = 5;
inline constexpr int INFO_STATE = 6;
inline constexpr int ROUNDS_NEW_STATE = 7;
inline constexpr int PLAYERS_NEW_STATE = 8;
inline constexpr int SELECT_PLAYERS_STATE = 10;
inline constexpr int SELECT_COURSE_STATE = 11;
inline constexpr int SELECT_TEE_STATE = 12;
inline constexpr int DISTANCES_STATE = 13;
inline constexpr int SCORE_STATE = 14;
inline constexpr int STATISTICS_STATE = 15;
inline constexpr int PLAYER_EDIT_STATE = 20;
inline constexpr int PLAYER_DOWNLOAD_STATE = 21;
inline constexpr int COURSE_DOWNLOAD_STATE = 25;
inline constexpr int SCORECARD_STATE = 26;
inline constexpr int GAMES_STATE = 27;
inline constexpr int HELP_STATE = 32;
inline constexpr int GOLFBAG_STATE = 37;
inline constexpr int CLUBS_NEW_STATE = 39;
inline constexpr int SHOT_LIST_STATE = 40;
inline constexpr int STATS_DISTANCES_STATE = 41;
inline constexpr int SHARE_TARVIK_STATE = 42;
inline constexpr int INVITE_AUDIENCE_STATE = 43;
inline constexpr int BACKUP_STATE = 45;
inline constexpr int STATISTICS_SUMMARY_STATE = 47;

// Background codes of the statistics pages (no screen of their own).
inline constexpr int STATISTICS_GENERAL_STATE = 17;
inline constexpr int STATISTICS_SCORE_STATE = 18;
inline constexpr int STATISTICS_PUTTS_STATE = 19;

// Help topic codes.
inline constexpr int HELP_BLACKOUT = 1001;
inline constexpr int HELP_LIVESCORE = 1002;
inline constexpr int HELP_GPSUPDATE = 1003;
inline constexpr int HELP_LOGIN = 1004;
inline constexpr int HELP_CLUBS = 1006;
inline constexpr int HELP_BACKUP = 1007;

// Play modes.
inline constexpr int DISTANCE_AND_SCORE = 1;
inline constexpr int DISTANCE_ONLY = 0;

// Unit factors applied to distances computed in metres.
inline constexpr double METER = 1;
// Yards in one metre: 100 m times this factor gives 109.361 yards. METER is 1, so one
// multiplication serves both units without a branch.
inline constexpr double YARD = 1.09361;

// An int, so an expression with other ints stays in int arithmetic: doubling it gives 12756000,
// which fits 32 bits, while squaring it does not.
inline constexpr int RADIUS_OF_EARTH_IN_M = 6378000;

// Views of the distance screen.
inline constexpr int COORDINATES_LIST_VIEW = 0;
inline constexpr int COORDINATES_GRAPHIC_VIEW = 1;
inline constexpr int SHOT_TRACK_VIEW = 2;

// A QString built at run time, hence const and not constexpr. Static initialisers in other files
// should not count on it being filled before they run.
inline const QString VERSION = AppVersion::TEXT;

// The chrome anchors to these two: right-hand buttons sit at STAGE_WIDTH less their own width, and
// the in-round menu bar at STAGE_HEIGHT less the button height. Labels placed at fixed coordinates
// do not follow a change.
inline constexpr int STAGE_WIDTH = 640;
inline constexpr int STAGE_HEIGHT = 960;

// Colours, 0xRRGGBB.
inline constexpr unsigned BLACK_COLOR = 0x000000;
inline constexpr unsigned WHITE_COLOR = 0xFFFFFF;
inline constexpr unsigned MENU_BUTTON_COLOR = 0xFFFFFF;
// Has to differ from WHITE_COLOR, because NineSwitch::shown() tells the selected nine by comparing
// a label with this value.
inline constexpr unsigned SELECTED_MENU_BUTTON_COLOR = 0xFB7F04;
inline constexpr unsigned ORANGE_COLOR = 0xFB7F04;
inline constexpr unsigned MENU_TEXT_GREY_COLOR = 0x444444;
inline constexpr unsigned GREY_COLOR = 0x444444;
inline constexpr unsigned BLUE_COLOR = 0x0D04CC;
inline constexpr unsigned RED_COLOR = 0xFF000C;
inline constexpr unsigned DISTANCE_COLOR = 0x000000;
inline constexpr unsigned HOLE_NAVIGATION_ARROW_COLOR = 0xFFFFFF;
inline constexpr unsigned STEPPER_COLOR = 0xFFFFFF;

// Font sizes in stage points.
inline constexpr int PAGE_TITLE_FONT_SIZE = 38;
inline constexpr int MENU_FONT_SIZE = 26;
inline constexpr int ROUNDS_MENU_FONT_SIZE = 32;
inline constexpr int DISTANCE_FONT_SIZE = 42;
inline constexpr int HOLE_NUMBER_FONT_SIZE = 26;
inline constexpr int PAR_FONT_SIZE = 26;
inline constexpr int INDEX_FONT_SIZE = 26;
inline constexpr int SKINS_FONT_SIZE = 24;

} // namespace GameConstants
