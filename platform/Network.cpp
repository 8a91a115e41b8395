/*
 * Hands out a single transport, made on demand and owned here, so callers only borrow it.
 */
#include "platform/Network.h"

#include "platform/DeviceModule.h"

Network::Network(DeviceModule* module) : m_module(module ? module : &DeviceModule::app()) {}

Network::~Network() = default;

DeviceSeam::HttpBackend* Network::backend() {
    if (!m_tried) {
        // Also remembers a failed attempt: later calls return null without retrying.
        m_tried = true;
        if (DeviceSeam::Device* device = m_module->device()) m_backend.reset(device->http());
    }
    return m_backend.get();
}
