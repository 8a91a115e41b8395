/*
 * Fills the shared pictures once and hands them out. The static members start as default pictures;
 * init() registers the compiled-in resources, then assigns each member and fills the atlas from
 * ATLAS_NAMES. Screens afterwards read the members directly, ask the atlas by name, or let
 * skinsCardFor() choose by player count. init() therefore has to run before the first screen is
 * built: until then the atlas is empty and a lookup yields a null picture.
 */
#include "core/Assets.h"

#include "platform/Log.h"

#include <array>

Texture Assets::bg_mainmenuTexture;
Texture Assets::bg_whiteTexture;
Texture Assets::bg_statsgeneralTexture;
Texture Assets::bg_statsscoreTexture;
Texture Assets::bg_statsputtsTexture;
Texture Assets::bg_scorecardTexture;
Texture Assets::bg_skinsTexture;
namespace {
std::array<Texture, 3> s_skinsCards; // one, two and three players; four is bg_skinsTexture
}
Texture Assets::bg_statssummaryTexture;
Texture Assets::bg_blankTexture;
Texture Assets::greenTexture;
Texture Assets::launchPicture;
Atlas Assets::tarvik;

// Each name serves twice: as the key in the atlas and as the file name under :/atlas/. A new entry
// thus needs an SVG of exactly that name, upper and lower case included.
const QStringList Assets::ATLAS_NAMES = {
    QStringLiteral("top_bar_black"),
    QStringLiteral("btn_top_bar_black"),
    QStringLiteral("top_bar_score"),
    QStringLiteral("btn_menu_up_black"),
    QStringLiteral("btn_menu_320x_black"),
    QStringLiteral("btn_menu_212x_black"),
    QStringLiteral("btn_group"),
    QStringLiteral("btn_help"),
    QStringLiteral("bg_skins_input_text_grey"),
    QStringLiteral("GenericContactTransparent"),
    QStringLiteral("golfball_32x32"),
    QStringLiteral("Rounds_Toolbar"),
    QStringLiteral("clubsIcon"),
    QStringLiteral("stepper_control_black"),
    QStringLiteral("stepper_output"),
    QStringLiteral("score_indicator_green"),
    QStringLiteral("btn_orange"),
    QStringLiteral("btn_transparent_stats"),
    QStringLiteral("btn_share"),
    QStringLiteral("btn_stats_average"),
    QStringLiteral("btn_share_tarvik_white"),
    QStringLiteral("btn_share_tarvik_black"),
    QStringLiteral("btn_green"),
    QStringLiteral("btn_red"),
    QStringLiteral("btn_black"),
    QStringLiteral("fw_hit"),
    QStringLiteral("fw_miss_left"),
    QStringLiteral("fw_miss_right"),
    QStringLiteral("ok"),
    QStringLiteral("notok"),
    QStringLiteral("front_left"),
    QStringLiteral("front"),
    QStringLiteral("front_right"),
    QStringLiteral("center"),
    QStringLiteral("back_left"),
    QStringLiteral("back"),
    QStringLiteral("back_right"),
};

// A miss is logged and answered with a null picture, so the caller carries on and the warning
// points to the misspelt name. constFind leaves the table unchanged on a miss.
Picture Atlas::get(const QString& name) const {
    const auto it = m_pictures.constFind(name);
    if (it == m_pictures.constEnd()) {
        qCWarning(lcScreen).noquote() << "The atlas holds no picture named" << name;
        return Picture();
    }
    return *it;
}

// A free function outside any namespace, because Q_INIT_RESOURCE declares a global function and
// cannot be used inside one.
static void registerResources() {
    Q_INIT_RESOURCE(assets);
}

void Assets::init() {
    static bool initialised = false;
    // A repeated call leaves the pictures and the atlas as they are.
    if (initialised) return;
    initialised = true;
    // The pictures are compiled into a static library: register them explicitly.
    registerResources();
    bg_mainmenuTexture = Texture(QStringLiteral(":/backgrounds/bgTabBar.svg"));
    bg_whiteTexture = Texture(QStringLiteral(":/backgrounds/bg_white.svg"));
    bg_statsgeneralTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_general.svg"));
    bg_statsscoreTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_score.svg"));
    bg_statsputtsTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_putts.svg"));
    bg_scorecardTexture = Texture(QStringLiteral(":/backgrounds/bg_scorecard.svg"));
    bg_skinsTexture = Texture(QStringLiteral(":/backgrounds/bg_skins.svg"));
    // The array counts from 0 and the file names from 1: two players use index 1 and
    // bg_skins_2.svg.
    for (int players = 1; players <= 3; ++players)
        s_skinsCards[size_t(players - 1)] =
            Texture(QStringLiteral(":/backgrounds/bg_skins_%1.svg").arg(players));
    bg_statssummaryTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_summary.svg"));
    bg_blankTexture = Texture(QStringLiteral(":/backgrounds/background_blank.svg"));
    greenTexture = Texture(QStringLiteral(":/green.svg"));
    launchPicture = Texture(QStringLiteral(":/launch.svg"));
    for (const QString& name : ATLAS_NAMES)
        tarvik.insert(name, Texture(QStringLiteral(":/atlas/%1.svg").arg(name)));
}

// Any count outside 1 to 3, zero and negatives included, gets the four-player card. The range test
// comes before the cast to size_t, which would turn a negative count into a huge index.
Texture Assets::skinsCardFor(int players) {
    if (players >= 1 && players <= 3) return s_skinsCards[size_t(players - 1)];
    return bg_skinsTexture;
}
