#pragma once

#include <QLibrary>
#include <QStringList>

// The device module (the network and position transports), loaded by its absolute path on
// the first request or position source: first from the executable's folder, then from the
// build tree's, where tests and benches find it from their own folders. It is never
// unloaded. A module that cannot be loaded is said once, as a warning; every entry of it
// is then nullptr.
class DeviceModule {
public:
    explicit DeviceModule(QStringList folders);
    // The app's: next to the executable, then the build tree.
    static DeviceModule& app();
    static QString fileName();

    QFunctionPointer entry(const char* name);

private:
    bool load();

    QStringList m_folders;
    QLibrary m_library;
    enum class State { Untried, Loaded, Missing } m_state = State::Untried;
};
