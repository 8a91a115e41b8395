#include "core/UserSettings.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"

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

template <> std::optional<bool> Key<bool>::get() const {
    writePendingDefaults();
    return SettingsStore().boolValue(name());
}
template <> bool Key<bool>::set(const bool& value) const {
    return write(m_name, [&](SettingsStore& store) { store.setBool(name(), value); });
}
template <> std::optional<double> Key<double>::get() const {
    writePendingDefaults();
    return SettingsStore().numberValue(name());
}
template <> bool Key<double>::set(const double& value) const {
    return write(m_name, [&](SettingsStore& store) { store.setNumber(name(), value); });
}
template <> std::optional<QString> Key<QString>::get() const {
    writePendingDefaults();
    return SettingsStore().textValue(name());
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
    write("the first-start defaults", [](SettingsStore& store) {
        store.setNumber(gpsUpdateInterval.name(), 1);
        store.setBool(blackout.name(), false);
        store.setBool(unit.name(), true);
        store.setBool(livescore.name(), true);
        store.setBool(firsTimeStart.name(), false);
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
    return userName.get().value_or(QString());
}

void keepSessionUser(const std::optional<QString>& user) {
    sessionUser() = user;
}

void setWriteFailureHandler(std::function<void()> handler) {
    writeFailureHandler() = std::move(handler);
}

} // namespace UserSettings
