#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"

// Each screen joins the table as soon as its class exists in states/.
#if __has_include("states/MainMenu.h")
#include "states/MainMenu.h"
#define TARVIK_HAS_MAINMENU 1
#endif
#if __has_include("states/Login.h")
#include "states/Login.h"
#define TARVIK_HAS_LOGIN 1
#endif
#if __has_include("states/Courses.h")
#include "states/Courses.h"
#define TARVIK_HAS_COURSES 1
#endif
#if __has_include("states/Players.h")
#include "states/Players.h"
#define TARVIK_HAS_PLAYERS 1
#endif
#if __has_include("states/Settings.h")
#include "states/Settings.h"
#define TARVIK_HAS_SETTINGS 1
#endif
#if __has_include("states/Info.h")
#include "states/Info.h"
#define TARVIK_HAS_INFO 1
#endif
#if __has_include("states/Rounds_New.h")
#include "states/Rounds_New.h"
#define TARVIK_HAS_ROUNDS_NEW 1
#endif
#if __has_include("states/Players_New.h")
#include "states/Players_New.h"
#define TARVIK_HAS_PLAYERS_NEW 1
#endif
#if __has_include("states/Select_Players.h")
#include "states/Select_Players.h"
#define TARVIK_HAS_SELECT_PLAYERS 1
#endif
#if __has_include("states/Select_Course.h")
#include "states/Select_Course.h"
#define TARVIK_HAS_SELECT_COURSE 1
#endif
#if __has_include("states/Select_Tee.h")
#include "states/Select_Tee.h"
#define TARVIK_HAS_SELECT_TEE 1
#endif
#if __has_include("states/Distances.h")
#include "states/Distances.h"
#define TARVIK_HAS_DISTANCES 1
#endif
#if __has_include("states/Score.h")
#include "states/Score.h"
#define TARVIK_HAS_SCORE 1
#endif
#if __has_include("states/Statistics.h")
#include "states/Statistics.h"
#define TARVIK_HAS_STATISTICS 1
#endif
#if __has_include("states/Player_Edit.h")
#include "states/Player_Edit.h"
#define TARVIK_HAS_PLAYER_EDIT 1
#endif
#if __has_include("states/Player_Download.h")
#include "states/Player_Download.h"
#define TARVIK_HAS_PLAYER_DOWNLOAD 1
#endif
#if __has_include("states/Course_Download.h")
#include "states/Course_Download.h"
#define TARVIK_HAS_COURSE_DOWNLOAD 1
#endif
#if __has_include("states/Scorecard.h")
#include "states/Scorecard.h"
#define TARVIK_HAS_SCORECARD 1
#endif
#if __has_include("states/Games.h")
#include "states/Games.h"
#define TARVIK_HAS_GAMES 1
#endif
#if __has_include("states/Help.h")
#include "states/Help.h"
#define TARVIK_HAS_HELP 1
#endif
#if __has_include("states/GolfBag.h")
#include "states/GolfBag.h"
#define TARVIK_HAS_GOLFBAG 1
#endif
#if __has_include("states/Clubs_New.h")
#include "states/Clubs_New.h"
#define TARVIK_HAS_CLUBS_NEW 1
#endif
#if __has_include("states/Shot_List_Edit.h")
#include "states/Shot_List_Edit.h"
#define TARVIK_HAS_SHOT_LIST_EDIT 1
#endif
#if __has_include("states/Stats_Distances.h")
#include "states/Stats_Distances.h"
#define TARVIK_HAS_STATS_DISTANCES 1
#endif
#if __has_include("states/Share_Tarvik.h")
#include "states/Share_Tarvik.h"
#define TARVIK_HAS_SHARE_TARVIK 1
#endif
#if __has_include("states/Invite_Audience.h")
#include "states/Invite_Audience.h"
#define TARVIK_HAS_INVITE_AUDIENCE 1
#endif
#if __has_include("states/Backup.h")
#include "states/Backup.h"
#define TARVIK_HAS_BACKUP 1
#endif
#if __has_include("states/Statistics_Summary.h")
#include "states/Statistics_Summary.h"
#define TARVIK_HAS_STATISTICS_SUMMARY 1
#endif

namespace {
template <class T> std::shared_ptr<Screen> make(StateMachine* root) {
    return std::make_shared<T>(root);
}
} // namespace

using namespace GameConstants;

const std::vector<std::pair<int, StateMachine::ScreenFactory>>& screenTable() {
    static const std::vector<std::pair<int, StateMachine::ScreenFactory>> table = {
#ifdef TARVIK_HAS_MAINMENU
        {MAIN_MENU_STATE, make<MainMenu>},
#endif
#ifdef TARVIK_HAS_LOGIN
        {LOGIN_STATE, make<Login>},
#endif
#ifdef TARVIK_HAS_COURSES
        {COURSES_STATE, make<Courses>},
#endif
#ifdef TARVIK_HAS_PLAYERS
        {PLAYERS_STATE, make<Players>},
#endif
#ifdef TARVIK_HAS_SETTINGS
        {SETTINGS_STATE, make<Settings>},
#endif
#ifdef TARVIK_HAS_INFO
        {INFO_STATE, make<Info>},
#endif
#ifdef TARVIK_HAS_ROUNDS_NEW
        {ROUNDS_NEW_STATE, make<Rounds_New>},
#endif
#ifdef TARVIK_HAS_PLAYERS_NEW
        {PLAYERS_NEW_STATE, make<Players_New>},
#endif
#ifdef TARVIK_HAS_SELECT_PLAYERS
        {SELECT_PLAYERS_STATE, make<Select_Players>},
#endif
#ifdef TARVIK_HAS_SELECT_COURSE
        {SELECT_COURSE_STATE, make<Select_Course>},
#endif
#ifdef TARVIK_HAS_SELECT_TEE
        {SELECT_TEE_STATE, make<Select_Tee>},
#endif
#ifdef TARVIK_HAS_DISTANCES
        {DISTANCES_STATE, make<Distances>},
#endif
#ifdef TARVIK_HAS_SCORE
        {SCORE_STATE, make<Score>},
#endif
#ifdef TARVIK_HAS_STATISTICS
        {STATISTICS_STATE, make<Statistics>},
#endif
#ifdef TARVIK_HAS_PLAYER_EDIT
        {PLAYER_EDIT_STATE, make<Player_Edit>},
#endif
#ifdef TARVIK_HAS_PLAYER_DOWNLOAD
        {PLAYER_DOWNLOAD_STATE, make<Player_Download>},
#endif
#ifdef TARVIK_HAS_COURSE_DOWNLOAD
        {COURSE_DOWNLOAD_STATE, make<Course_Download>},
#endif
#ifdef TARVIK_HAS_SCORECARD
        {SCORECARD_STATE, make<Scorecard>},
#endif
#ifdef TARVIK_HAS_GAMES
        {GAMES_STATE, make<Games>},
#endif
#ifdef TARVIK_HAS_HELP
        {HELP_STATE, make<Help>},
#endif
#ifdef TARVIK_HAS_GOLFBAG
        {GOLFBAG_STATE, make<GolfBag>},
#endif
#ifdef TARVIK_HAS_CLUBS_NEW
        {CLUBS_NEW_STATE, make<Clubs_New>},
#endif
#ifdef TARVIK_HAS_SHOT_LIST_EDIT
        {SHOT_LIST_STATE, make<Shot_List_Edit>},
#endif
#ifdef TARVIK_HAS_STATS_DISTANCES
        {STATS_DISTANCES_STATE, make<Stats_Distances>},
#endif
#ifdef TARVIK_HAS_SHARE_TARVIK
        {SHARE_TARVIK_STATE, make<Share_Tarvik>},
#endif
#ifdef TARVIK_HAS_INVITE_AUDIENCE
        {INVITE_AUDIENCE_STATE, make<Invite_Audience>},
#endif
#ifdef TARVIK_HAS_BACKUP
        {BACKUP_STATE, make<Backup>},
#endif
#ifdef TARVIK_HAS_STATISTICS_SUMMARY
        {STATISTICS_SUMMARY_STATE, make<Statistics_Summary>},
#endif
    };
    return table;
}
