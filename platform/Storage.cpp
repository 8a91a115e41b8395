/*
 * Builds the database and settings paths on one directory, which is looked up and created if
 * missing at each call, so a new override applies from the next call on.
 */
#include "platform/Storage.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& overridden() {
    static QString path;
    return path;
}
} // namespace

namespace Storage {

QString directory() {
    QString path = overridden();
    if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

void setDirectory(const QString& path) {
    // An empty path brings the standard location back.
    overridden() = path;
}

QString databaseFile() {
    return QDir(directory()).filePath(QStringLiteral("Tarvik.db"));
}

QString settingsFile() {
    return QDir(directory()).filePath(QStringLiteral("settings.ini"));
}

} // namespace Storage
