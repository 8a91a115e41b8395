#pragma once

#include <QSettings>
#include <QString>
#include <optional>

// One use of the settings store "settings": open it, read or write keys, let it go at
// the end of the handler. Values come back as text from the INI file, so each typed
// read parses explicitly and tells an absent key apart from false, 0 and "".
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool contains(const QString& key) const;
    std::optional<bool> boolValue(const QString& key) const;     // "true"/"false" only
    std::optional<double> numberValue(const QString& key) const; // absent or no number: none
    std::optional<QString> textValue(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setNumber(const QString& key, double value);
    void setText(const QString& key, const QString& value);

    // Writes everything to disk now. False when the store cannot be read or written (a
    // read-only file or folder, a full disk, a settings path that is no file).
    bool close();

private:
    QSettings m_store;
};
