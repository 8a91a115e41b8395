#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

// A picture held by Assets: a vector picture of the resources, rendered at its pixel
// ratio when it is first asked for and kept from then on. Copies share the one
// rendering. Pixmaps cannot exist before the application object, which is one more
// reason to render late.
class Texture {
public:
    Texture() = default;
    Texture(const QString& resource, qreal pixelRatio);
    // Replaces the picture by that pixmap (a null one releases it).
    Texture& operator=(const QPixmap& pixmap);
    operator const QPixmap&() const { return pixmap(); }
    const QPixmap& pixmap() const;
    bool isNull() const { return pixmap().isNull(); }
    qint64 cacheKey() const { return pixmap().cacheKey(); }
    bool isRendered() const { return m_picture && m_picture->rendered; }

private:
    struct Picture {
        QString resource;
        qreal pixelRatio = 1;
        bool rendered = false;
        QPixmap pixmap;
    };
    std::shared_ptr<Picture> m_picture;
};

// The named pictures of the atlas.
class Atlas {
public:
    // The picture of that name; a null pixmap for a name the atlas does not hold.
    QPixmap get(const QString& name) const;
    QPixmap get(const char* name) const { return get(QString::fromLatin1(name)); }
    bool contains(const QString& name) const { return m_pictures.contains(name); }
    QStringList names() const { return m_pictures.keys(); }
    void insert(const QString& name, const Texture& picture) { m_pictures.insert(name, picture); }

private:
    QHash<QString, Texture> m_pictures;
};

// The embedded pictures, each turned into a pixmap once, when a screen first shows it,
// and shared by every screen for the whole run. Nothing is rendered at start-up beyond
// what the first screen draws.
class Assets {
public:
    static void init();
    static bool isInitialised() { return s_initialised; }
    // How many pictures have been rendered since start: grows only when a picture is
    // shown for the first time, never when screens are rebuilt.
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
