/*
 * Makes the HTTP backend on first demand through the module's entry, then hands out the same
 * pointer.
 */
#include "platform/Network.h"

#include "platform/DeviceModule.h"

Network::Network(DeviceModule* module) : m_module(module ? module : &DeviceModule::app()) {}

Network::~Network() = default;

DeviceSeam::HttpBackend* Network::backend() {
    if (!m_tried) {
        // Set before the lookup, so a failure is not retried.
        m_tried = true;
        if (auto make =
                reinterpret_cast<DeviceSeam::HttpEntry>(m_module->entry(DeviceSeam::HTTP_ENTRY)))
            m_backend.reset(make());
    }
    return m_backend.get();
}
