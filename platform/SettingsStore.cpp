/*
 * Reads and writes typed settings as text in an INI file through QSettings. The setters all end in
 * setText(), which skips unchanged values, and the typed readers parse the text again on each
 * call. Changes are flushed by close(), which reports the outcome, or by the destructor, which
 * does not.
 */
#include "platform/SettingsStore.h"

#include "platform/Storage.h"
#include "rules/NumberText.h"

#include <cmath>

SettingsStore::SettingsStore() : m_store(Storage::settingsFile(), QSettings::IniFormat) {}

SettingsStore::~SettingsStore() {
    m_store.sync();
}

bool SettingsStore::contains(const QString& key) const {
    return m_store.contains(key);
}

std::optional<bool> SettingsStore::boolValue(const QString& key) const {
    if (!m_store.contains(key)) return std::nullopt;
    const QString text = m_store.value(key).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<double> SettingsStore::numberValue(const QString& key) const {
    if (!m_store.contains(key)) return std::nullopt;
    const QString text = m_store.value(key).toString();
    // Blank text counts as no number here, before the parser sees it.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const double v = NumberText::parse(text);
    if (std::isnan(v)) return std::nullopt;
    return v;
}

std::optional<QString> SettingsStore::textValue(const QString& key) const {
    if (!m_store.contains(key)) return std::nullopt;
    return m_store.value(key).toString();
}

void SettingsStore::setBool(const QString& key, bool value) {
    // These are the two exact spellings boolValue() accepts.
    setText(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsStore::setNumber(const QString& key, double value) {
    setText(key, NumberText::plain(value));
}

// The contains() test matters for empty text: a missing key also reads as "", so without it
// storing "" under a new key would be skipped.
void SettingsStore::setText(const QString& key, const QString& value) {
    // Writing what the file already holds would rewrite and flush it for nothing (every
    // start writes firsTimeStart).
    if (m_store.contains(key) && m_store.value(key).toString() == value) return;
    m_store.setValue(key, value);
}

bool SettingsStore::close() {
    // status() has to be read after the sync, so that it includes errors from this write.
    m_store.sync();
    return m_store.status() == QSettings::NoError;
}
