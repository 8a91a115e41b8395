#pragma once

#include <QString>

// The version text, named once: shown on the info screen, the UserAgent of the portal's
// store messages and the devid of the registration page (GameConstants::VERSION).
namespace AppVersion {
inline const QString TEXT = QStringLiteral("Android 3.1.11");
}
