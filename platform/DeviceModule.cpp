/*
 * Fixes the plugin's full path at construction, while the loading itself waits for the first
 * device() call.
 */
#include "platform/DeviceModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>

DeviceModule::DeviceModule(const QString& folder)
    : m_loader(QDir(folder).absoluteFilePath(fileName())) {}

DeviceModule& DeviceModule::app() {
    // Built on the first call, which needs a QCoreApplication to exist already for
    // applicationDirPath().
    static DeviceModule module(QCoreApplication::applicationDirPath());
    return module;
}

QString DeviceModule::fileName() {
    return QStringLiteral(TARVIK_DEVICE_MODULE_FILE);
}

DeviceSeam::Device* DeviceModule::device() {
    if (m_tried) return m_device;
    // Set whatever the outcome, so a failed load is neither repeated nor warned about twice.
    m_tried = true;
    m_device = qobject_cast<DeviceSeam::Device*>(m_loader.instance());
    if (!m_device)
        qCWarning(lcPortal).noquote()
            << "The device module cannot be loaded; no web request is sent and no position given:"
            << m_loader.fileName() + QStringLiteral(": ") + m_loader.errorString();
    return m_device;
}
