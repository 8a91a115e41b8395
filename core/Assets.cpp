#include "core/Assets.h"

#include "platform/Log.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

Texture Assets::bg_mainmenuTexture;
Texture Assets::bg_whiteTexture;
Texture Assets::bg_statsgeneralTexture;
Texture Assets::bg_statsscoreTexture;
Texture Assets::bg_statsputtsTexture;
Texture Assets::bg_scorecardTexture;
Texture Assets::bg_skinsTexture;
Texture Assets::bg_statssummaryTexture;
Texture Assets::bg_blankTexture;
Texture Assets::greenTexture;
Texture Assets::launchPicture;
Atlas Assets::tarvik;
bool Assets::s_initialised = false;
int Assets::s_renderCount = 0;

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

Texture::Texture(const QString& resource, qreal pixelRatio)
    : m_picture(std::make_shared<Picture>(Picture{resource, pixelRatio, false, QPixmap()})) {}

Texture& Texture::operator=(const QPixmap& pixmap) {
    m_picture = std::make_shared<Picture>(Picture{QString(), 1, true, pixmap});
    return *this;
}

const QPixmap& Texture::pixmap() const {
    static const QPixmap none;
    if (!m_picture) return none;
    if (!m_picture->rendered) {
        m_picture->rendered = true;
        m_picture->pixmap = Assets::render(m_picture->resource, m_picture->pixelRatio);
    }
    return m_picture->pixmap;
}

QPixmap Atlas::get(const QString& name) const {
    const auto it = m_pictures.constFind(name);
    if (it == m_pictures.constEnd()) {
        qCWarning(lcScreen).noquote() << "The atlas holds no picture named" << name;
        return QPixmap();
    }
    return *it;
}

QPixmap Assets::render(const QString& resource, qreal pixelRatio) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) {
        qCWarning(lcScreen).noquote() << "Cannot read the picture" << resource;
        return QPixmap();
    }
    const QSize size = renderer.defaultSize();
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size * pixelRatio)));
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    ++s_renderCount;
    return pixmap;
}

static void registerResources() {
    Q_INIT_RESOURCE(assets);
}

void Assets::init() {
    if (s_initialised) return;
    s_initialised = true;
    // The pictures are compiled into a static library: register them explicitly.
    registerResources();
    // Backgrounds are large and plain: one pixel per point keeps them cheap in memory.
    bg_mainmenuTexture = Texture(QStringLiteral(":/backgrounds/bgTabBar.svg"), 1);
    bg_whiteTexture = Texture(QStringLiteral(":/backgrounds/bg_white.svg"), 1);
    bg_statsgeneralTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_general.svg"), 1);
    bg_statsscoreTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_score.svg"), 1);
    bg_statsputtsTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_putts.svg"), 1);
    bg_scorecardTexture = Texture(QStringLiteral(":/backgrounds/bg_scorecard.svg"), 1);
    bg_skinsTexture = Texture(QStringLiteral(":/backgrounds/bg_skins.svg"), 1);
    bg_statssummaryTexture = Texture(QStringLiteral(":/backgrounds/bg_stats_summary.svg"), 1);
    bg_blankTexture = Texture(QStringLiteral(":/backgrounds/background_blank.svg"), 1);
    greenTexture = Texture(QStringLiteral(":/green.svg"), 2);
    launchPicture = Texture(QStringLiteral(":/launch.svg"), 1);
    // The small pictures are drawn at twice their size so they stay sharp when the
    // stage is scaled up to a phone screen.
    for (const QString& name : ATLAS_NAMES)
        tarvik.insert(name, Texture(QStringLiteral(":/atlas/%1.svg").arg(name), 2));
}
