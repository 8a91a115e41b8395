#include "core/UserSettings.h"

#include "platform/SettingsStore.h"

namespace UserSettings {

template <> std::optional<bool> Key<bool>::get() const {
    return SettingsStore().boolValue(name());
}
template <> void Key<bool>::set(const bool& value) const {
    SettingsStore().setBool(name(), value);
}
template <> std::optional<double> Key<double>::get() const {
    return SettingsStore().numberValue(name());
}
template <> void Key<double>::set(const double& value) const {
    SettingsStore().setNumber(name(), value);
}
template <> std::optional<QString> Key<QString>::get() const {
    return SettingsStore().textValue(name());
}
template <> void Key<QString>::set(const QString& value) const {
    SettingsStore().setText(name(), value);
}
template <class T> bool Key<T>::exists() const {
    return SettingsStore().contains(name());
}
template class Key<bool>;
template class Key<double>;
template class Key<QString>;

void writeFirstStartDefaults() {
    gpsUpdateInterval.set(1);
    blackout.set(false);
    unit.set(true);
    livescore.set(true);
}

QString loggedInUser() {
    return userName.get().value_or(QString());
}

} // namespace UserSettings
