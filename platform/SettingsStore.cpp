#include "platform/SettingsStore.h"

#include "rules/NumberText.h"
#include "platform/Storage.h"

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
    m_store.setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsStore::setNumber(const QString& key, double value) {
    m_store.setValue(key, NumberText::plain(value));
}

void SettingsStore::setText(const QString& key, const QString& value) {
    m_store.setValue(key, value);
}

void SettingsStore::close() {
    m_store.sync();
}
