#pragma once

#include "platform/DeviceSeam.h"

#include <memory>

class DeviceModule;

// The web requests' transport (Qt's network layer, requests sent once included), made
// from the device module on the first request: a start that sends nothing never loads
// the network stack.
class Network {
public:
    explicit Network(DeviceModule* module = nullptr); // nullptr: the app's module
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // nullptr when the module cannot be loaded.
    DeviceSeam::HttpBackend* backend();

private:
    DeviceModule* m_module;
    std::unique_ptr<DeviceSeam::HttpBackend> m_backend;
    bool m_tried = false;
};
