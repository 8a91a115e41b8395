#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"

// Every screen class, one header each (keep them in the order of the table).
#include "states/Course_Download.h"
#include "states/Courses.h"
#include "states/Games.h"
#include "states/Help.h"
#include "states/Info.h"
#include "states/Login.h"
#include "states/MainMenu.h"
#include "states/Player_Download.h"
#include "states/Player_Edit.h"
#include "states/Players.h"
#include "states/Players_New.h"
#include "states/Scorecard.h"
#include "states/Settings.h"
#include "states/Statistics.h"
#include "states/Statistics_Summary.h"

namespace {
template <class T> std::shared_ptr<Screen> make(StateMachine* root) {
    return std::make_shared<T>(root);
}
} // namespace

// A built screen: its code, its class and how the root builds it.
#define SCREEN(code, Class)                                                                        \
    { GameConstants::code, #Class, make<Class> }
// A code whose screen is not built yet: a change to it changes nothing.
#define PENDING(code, Class)                                                                       \
    { GameConstants::code, #Class, nullptr }

// The screen table: every screen code with its class, in the order of the codes. A new
// screen includes its header above and turns its PENDING line into SCREEN; tst_screen_table
// fails while a class in states/ has no SCREEN line, or a code is listed twice.
const std::vector<ScreenEntry>& screenTable() {
    static const std::vector<ScreenEntry> table = {
        SCREEN(MAIN_MENU_STATE, MainMenu),
        SCREEN(LOGIN_STATE, Login),
        SCREEN(COURSES_STATE, Courses),
        SCREEN(PLAYERS_STATE, Players),
        SCREEN(SETTINGS_STATE, Settings),
        SCREEN(INFO_STATE, Info),
        PENDING(ROUNDS_NEW_STATE, Rounds_New),
        SCREEN(PLAYERS_NEW_STATE, Players_New),
        PENDING(SELECT_PLAYERS_STATE, Select_Players),
        PENDING(SELECT_COURSE_STATE, Select_Course),
        PENDING(SELECT_TEE_STATE, Select_Tee),
        PENDING(DISTANCES_STATE, Distances),
        PENDING(SCORE_STATE, Score),
        SCREEN(STATISTICS_STATE, Statistics),
        SCREEN(PLAYER_EDIT_STATE, Player_Edit),
        SCREEN(PLAYER_DOWNLOAD_STATE, Player_Download),
        SCREEN(COURSE_DOWNLOAD_STATE, Course_Download),
        SCREEN(SCORECARD_STATE, Scorecard),
        SCREEN(GAMES_STATE, Games),
        SCREEN(HELP_STATE, Help),
        PENDING(GOLFBAG_STATE, GolfBag),
        PENDING(CLUBS_NEW_STATE, Clubs_New),
        PENDING(SHOT_LIST_STATE, Shot_List_Edit),
        PENDING(STATS_DISTANCES_STATE, Stats_Distances),
        PENDING(SHARE_TARVIK_STATE, Share_Tarvik),
        PENDING(INVITE_AUDIENCE_STATE, Invite_Audience),
        PENDING(BACKUP_STATE, Backup),
        SCREEN(STATISTICS_SUMMARY_STATE, Statistics_Summary),
    };
    return table;
}
