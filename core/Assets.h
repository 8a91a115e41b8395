#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

// The named pictures of the atlas.
class Atlas {
public:
    // The picture of that name; a null pixmap for a name the atlas does not hold.
    QPixmap get(const QString& name) const;
    bool contains(const QString& name) const { return m_pictures.contains(name); }
    QStringList names() const { return m_pictures.keys(); }
    void insert(const QString& name, const QPixmap& picture) { m_pictures.insert(name, picture); }

private:
    QHash<QString, QPixmap> m_pictures;
};

// A picture held by Assets. Pixmaps cannot exist before the application object,
// so the static fields hold them indirectly.
class Texture {
public:
    Texture() = default;
    Texture& operator=(const QPixmap& pixmap);
    operator const QPixmap&() const { return pixmap(); }
    const QPixmap& pixmap() const;
    bool isNull() const { return pixmap().isNull(); }
    qint64 cacheKey() const { return pixmap().cacheKey(); }

private:
    std::shared_ptr<QPixmap> m_pixmap;
};

// The embedded pictures, turned into pixmaps once at start-up and shared by every
// screen for the whole run.
class Assets {
public:
    static void init();
    static bool isInitialised() { return s_initialised; }
    // How many pictures have been rendered since start: stays constant after init().
    static int renderCount() { return s_renderCount; }

    static Texture bg_mainmenuTexture;
    static Texture bg_whiteTexture;
    static Texture bg_statsgeneralTexture;
    static Texture bg_statsscoreTexture;
    static Texture bg_statsputtsTexture;
    static Texture bg_scorecardTexture;
    static Texture bg_skinsTexture;
    static Texture bg_statssummaryTexture;
    static Texture bg_blankTexture;
    static Texture greenTexture;
    static Texture launchPicture;
    static Atlas tarvik;

    // Every name the atlas must hold.
    static const QStringList ATLAS_NAMES;

    // Renders a vector picture from the resources at a pixel ratio.
    static QPixmap render(const QString& resource, qreal pixelRatio);

private:
    static bool s_initialised;
    static int s_renderCount;
};
