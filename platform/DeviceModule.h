#pragma once

#include "platform/DeviceSeam.h"

#include <QPluginLoader>

// The device module (the network and position transports), a Qt plugin loaded from the
// program's own folder on the first request or position source, and never unloaded; Qt's
// loader refuses one built for another Qt. A module that cannot be loaded is said once, as
// a warning; device() is then nullptr, and no other folder is tried.
class DeviceModule {
public:
    explicit DeviceModule(const QString& folder);
    // The app's: next to the program.
    static DeviceModule& app();
    static QString fileName();

    DeviceSeam::Device* device();

private:
    QPluginLoader m_loader;
    DeviceSeam::Device* m_device = nullptr;
    bool m_tried = false;
};
