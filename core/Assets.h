#pragma once

#include "platform/Picture.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The pictures held by Assets are vector pictures rendered at the view's scale when they
// are drawn (platform/Picture.h).
using Texture = Picture;

// The named pictures of the atlas.
class Atlas {
public:
    // The picture of that name; a null picture for a name the atlas does not hold.
    Picture get(const QString& name) const;
    Picture get(const char* name) const { return get(QString::fromLatin1(name)); }
    bool contains(const QString& name) const { return m_pictures.contains(name); }
    QStringList names() const { return m_pictures.keys(); }
    void insert(const QString& name, const Texture& picture) { m_pictures.insert(name, picture); }

private:
    QHash<QString, Texture> m_pictures;
};

// The embedded pictures, each turned into pixels when a screen first draws it, at the
// view's scale, and shared by every screen through a cache of bounded size. Nothing is
// rendered at start-up beyond what the first screen draws.
class Assets {
public:
    static void init();
    // How many pictures have been rendered since start: grows only when a picture is
    // drawn at a scale the cache no longer holds, never when screens are rebuilt.
    static int renderCount() { return Picture::renderCount(); }

    static Texture bg_mainmenuTexture;
    static Texture bg_whiteTexture;
    static Texture bg_statsgeneralTexture;
    static Texture bg_statsscoreTexture;
    static Texture bg_statsputtsTexture;
    static Texture bg_scorecardTexture;
    static Texture bg_skinsTexture;
    // The skins card with a column for each of `players` (1 to 4) and none beyond.
    static Texture skinsCardFor(int players);
    static Texture bg_statssummaryTexture;
    static Texture bg_blankTexture;
    static Texture greenTexture;
    static Texture launchPicture;
    static Atlas tarvik;

    // Every name the atlas must hold.
    static const QStringList ATLAS_NAMES;
};
