#include "app/ScreenTable.h"

#include "core/GameConstants.h"
#include "core/Screen.h"

// Every screen class, one header each (keep them in the order of the table).
#include "states/Backup.h"
#include "states/Clubs_New.h"
#include "states/Course_Download.h"
#include "states/Courses.h"
#include "states/Distances.h"
#include "states/Games.h"
#include "states/GolfBag.h"
#include "states/Help.h"
#include "states/Info.h"
#include "states/Invite_Audience.h"
#include "states/Login.h"
#include "states/MainMenu.h"
#include "states/Player_Download.h"
#include "states/Player_Edit.h"
#include "states/Players.h"
#include "states/Players_New.h"
#include "states/Rounds_New.h"
#include "states/Score.h"
#include "states/Scorecard.h"
#include "states/Select_Course.h"
#include "states/Select_Players.h"
#include "states/Select_Tee.h"
#include "states/Settings.h"
#include "states/Share_Tarvik.h"
#include "states/Shot_List_Edit.h"
#include "states/Statistics.h"
#include "states/Statistics_Summary.h"
#include "states/Stats_Distances.h"

namespace {
template <class T> std::shared_ptr<Screen> make(StateMachine* root) {
    return std::make_shared<T>(root);
}
} // namespace

// A screen: its code, its class and how the root builds it.
#define SCREEN(code, Class)                                                                        \
    { GameConstants::code, #Class, make<Class> }

// The screen table: every screen code with its class, in the order of the codes. A new
// screen includes its header above and adds its SCREEN line; tst_screen_table fails while a
// class in states/ has no line, or a code is listed twice.
const ScreenTable& screenTable() {
    static const ScreenTable table = {
        SCREEN(MAIN_MENU_STATE, MainMenu),
        SCREEN(LOGIN_STATE, Login),
        SCREEN(COURSES_STATE, Courses),
        SCREEN(PLAYERS_STATE, Players),
        SCREEN(SETTINGS_STATE, Settings),
        SCREEN(INFO_STATE, Info),
        SCREEN(ROUNDS_NEW_STATE, Rounds_New),
        SCREEN(PLAYERS_NEW_STATE, Players_New),
        SCREEN(SELECT_PLAYERS_STATE, Select_Players),
        SCREEN(SELECT_COURSE_STATE, Select_Course),
        SCREEN(SELECT_TEE_STATE, Select_Tee),
        SCREEN(DISTANCES_STATE, Distances),
        SCREEN(SCORE_STATE, Score),
        SCREEN(STATISTICS_STATE, Statistics),
        SCREEN(PLAYER_EDIT_STATE, Player_Edit),
        SCREEN(PLAYER_DOWNLOAD_STATE, Player_Download),
        SCREEN(COURSE_DOWNLOAD_STATE, Course_Download),
        SCREEN(SCORECARD_STATE, Scorecard),
        SCREEN(GAMES_STATE, Games),
        SCREEN(HELP_STATE, Help),
        SCREEN(GOLFBAG_STATE, GolfBag),
        SCREEN(CLUBS_NEW_STATE, Clubs_New),
        SCREEN(SHOT_LIST_STATE, Shot_List_Edit),
        SCREEN(STATS_DISTANCES_STATE, Stats_Distances),
        SCREEN(SHARE_TARVIK_STATE, Share_Tarvik),
        SCREEN(INVITE_AUDIENCE_STATE, Invite_Audience),
        SCREEN(BACKUP_STATE, Backup),
        SCREEN(STATISTICS_SUMMARY_STATE, Statistics_Summary),
    };
    return table;
}
