#include "core/UserSettings.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace UserSettings {

namespace {
std::optional<QString>& sessionUser() {
    static std::optional<QString> user;
    return user;
}

bool& pendingDefaults() {
    static bool pending = false;
    return pending;
}

std::function<void()>& writeFailureHandler() {
    static std::function<void()> handler;
    return handler;
}

// One use of the store for one write, checked once it is on disk.
template <class Write> bool write(const char* key, Write&& writeTo) {
    writePendingDefaults();
    SettingsStore store;
    writeTo(store);
    if (store.close()) return true;
    qCWarning(lcScreen).noquote() << "The settings store could not keep" << key;
    if (writeFailureHandler()) writeFailureHandler()();
    return false;
}
} // namespace

template <> bool Key<bool>::get() const {
    writePendingDefaults();
    return SettingsStore().boolValue(name()).value_or(m_absent);
}
template <> bool Key<bool>::set(const bool& value) const {
    return write(m_name, [&](SettingsStore& store) { store.setBool(name(), value); });
}
template <> double Key<double>::get() const {
    writePendingDefaults();
    const std::optional<double> stored = SettingsStore().numberValue(name());
    // A hand-edited "nan" reads as a number yet has no place in any range.
    if (!stored || std::isnan(*stored)) return m_absent;
    return std::clamp(*stored, m_minimum, m_maximum);
}
template <> bool Key<double>::set(const double& value) const {
    return write(m_name, [&](SettingsStore& store) { store.setNumber(name(), value); });
}
template <> QString Key<QString>::get() const {
    writePendingDefaults();
    return SettingsStore().textValue(name()).value_or(QString::fromUtf8(m_absent));
}
template <> bool Key<QString>::set(const QString& value) const {
    return write(m_name, [&](SettingsStore& store) { store.setText(name(), value); });
}
template <class T> bool Key<T>::exists() const {
    writePendingDefaults();
    return SettingsStore().contains(name());
}
template class Key<bool>;
template class Key<double>;
template class Key<QString>;

void writeFirstStartDefaults() {
    pendingDefaults() = false;
    // A first start done again (the one before ended before its tables stood) keeps what
    // the user set meanwhile.
    write("the first-start defaults", [](SettingsStore& store) {
        const auto absent = [&store](const auto& key) { return !store.contains(key.name()); };
        if (absent(gpsUpdateInterval))
            store.setNumber(gpsUpdateInterval.name(), gpsUpdateInterval.absentMeans());
        if (absent(blackout)) store.setBool(blackout.name(), blackout.absentMeans());
        if (absent(unit)) store.setBool(unit.name(), unit.absentMeans());
        if (absent(livescore)) store.setBool(livescore.name(), livescore.absentMeans());
    });
}

void deferFirstStartDefaults() {
    pendingDefaults() = true;
}

void writePendingDefaults() {
    if (pendingDefaults()) writeFirstStartDefaults();
}

bool defaultsPending() {
    return pendingDefaults();
}

QString loggedInUser() {
    if (sessionUser()) return *sessionUser();
    return userName.get();
}

void keepSessionUser(const std::optional<QString>& user) {
    sessionUser() = user;
}

void setWriteFailureHandler(std::function<void()> handler) {
    writeFailureHandler() = std::move(handler);
}

} // namespace UserSettings
