#include "core/UserSettings.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <cmath>

namespace UserSettings {

namespace {
std::optional<QString>& sessionUser() {
    static std::optional<QString> user;
    return user;
}

// The first start's defaults, written on one of Qt's pooled threads: the store's flush (a
// lock file and two disk syncs) would otherwise hold the event loop's thread while the
// first screen is built and drawn. The UI thread waits for it before it uses the store.
struct PendingDefaults {
    QMutex mutex;
    QWaitCondition written;
    bool pending = false; // until the UI thread has taken the outcome
    bool done = false;
    bool kept = true;
};

PendingDefaults& defaults() {
    static PendingDefaults d;
    return d;
}

std::function<void()>& writeFailureHandler() {
    static std::function<void()> handler;
    return handler;
}

// One use of the store for one write, checked once it is on disk.
template <class Write> bool write(const char* key, Write&& writeTo) {
    // Defaults go first so that they cannot overwrite the value about to be written.
    writePendingDefaults();
    SettingsStore store;
    writeTo(store);
    // The result of close() decides success; the setters' own outcome is not looked at.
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
    // With the range 1 to 9, a stored 12 reads as 9 and a stored 0 as 1. A number key needs the
    // constructor with a range, as the default bounds are both 0.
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

// A first start done again (the one before ended before its tables stood) keeps what the
// user set meanwhile. Touches nothing but its own store object: it runs on a pooled thread.
bool storeFirstStartDefaults() {
    SettingsStore store;
    const auto absent = [&store](const auto& key) { return !store.contains(key.name()); };
    if (absent(gpsUpdateInterval))
        store.setNumber(gpsUpdateInterval.name(), gpsUpdateInterval.absentMeans());
    if (absent(blackout)) store.setBool(blackout.name(), blackout.absentMeans());
    if (absent(unit)) store.setBool(unit.name(), unit.absentMeans());
    if (absent(livescore)) store.setBool(livescore.name(), livescore.absentMeans());
    return store.close();
}

void deferFirstStartDefaults() {
    PendingDefaults& d = defaults();
    {
        QMutexLocker lock(&d.mutex);
        if (d.pending) return;
        d.pending = true;
        d.done = false;
    }
    QThreadPool::globalInstance()->start([] {
        const bool kept = storeFirstStartDefaults();
        PendingDefaults& d = defaults();
        QMutexLocker lock(&d.mutex);
        d.kept = kept;
        d.done = true;
        d.written.wakeAll();
    });
}

void writePendingDefaults() {
    PendingDefaults& d = defaults();
    bool kept = true;
    {
        QMutexLocker lock(&d.mutex);
        if (!d.pending) return;
        while (!d.done)
            d.written.wait(&d.mutex);
        d.pending = false;
        kept = d.kept;
    }
    // Said on the UI thread, as every other write's failure is.
    if (kept) return;
    qCWarning(lcScreen).noquote() << "The settings store could not keep the first-start defaults";
    if (writeFailureHandler()) writeFailureHandler()();
}

bool defaultsPending() {
    QMutexLocker lock(&defaults().mutex);
    return defaults().pending;
}

QString loggedInUser() {
    // Tests whether a user is set, not whether the name is empty: a kept "" still hides an older
    // name in the store.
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
