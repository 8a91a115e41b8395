/*
 * Loads the module on the first request for an entry and looks entries up by name. The folders are
 * tried in order and the first library that loads wins. The outcome is kept in the state, so later
 * requests go straight to the lookup or get nullptr.
 */
#include "platform/DeviceModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DeviceModule::DeviceModule(QStringList folders) : m_folders(std::move(folders)) {}

DeviceModule& DeviceModule::app() {
    static DeviceModule module = [] {
        QStringList folders;
        // The list is built once, on the first call: if no application object exists by then, its
        // folder stays out for the rest of the run.
        if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
        folders << QStringLiteral(TARVIK_DEVICE_BUILD_DIR);
        return DeviceModule(folders);
    }();
    return module;
}

QString DeviceModule::fileName() {
    return QStringLiteral(TARVIK_DEVICE_MODULE_FILE);
}

bool DeviceModule::load() {
    // A failure is final too: the folders are not searched again, even if the file appears later.
    if (m_state != State::Untried) return m_state == State::Loaded;
    QStringList problems;
    for (const QString& folder : std::as_const(m_folders)) {
        const QString path = QDir(folder).absoluteFilePath(fileName());
        if (!QFileInfo::exists(path)) {
            problems << path + QStringLiteral(": no such file");
            continue;
        }
        m_library.setFileName(path);
        if (m_library.load()) {
            m_state = State::Loaded;
            return true;
        }
        // A file that exists but does not load only adds its error, and the next folder is still
        // tried.
        problems << m_library.errorString();
    }
    m_state = State::Missing;
    qCWarning(lcPortal).noquote()
        << "The device module cannot be loaded; no web request is sent and no position given:"
        << problems.join(QStringLiteral("; "));
    return false;
}

QFunctionPointer DeviceModule::entry(const char* name) {
    if (!load()) return nullptr;
    const QFunctionPointer found = m_library.resolve(name);
    // A missing name leaves the module loaded, so other entries can still be found.
    if (!found)
        qCWarning(lcPortal).noquote()
            << "The device module has no entry" << name << "in" << m_library.fileName();
    return found;
}
