#pragma once

#include <QString>

// The app's storage directory: the database file and the settings file live here.
namespace Storage {
// Qt's AppDataLocation for the application "Tarvik", unless overridden (tests use a
// temporary folder). The folder is created when missing.
QString directory();
void setDirectory(const QString& path);
QString databaseFile(); // directory()/Tarvik.db
QString settingsFile(); // directory()/settings.ini
} // namespace Storage
