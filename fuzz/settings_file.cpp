// The settings file as the app reads it at every start: the typed reads of its keys,
// then a write back.
#include "FuzzInput.h"

#include "platform/SettingsStore.h"
#include "platform/Storage.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
const char* const KEYS[] = {"firsTimeStart", "GPSUpdateInterval", "blackout",  "unit",
                            "livescore",     "userName",          "lastBackup"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so all inputs of a run share one folder; Truncate below clears what the previous
    // input left.
    static QTemporaryDir folder;
    Storage::setDirectory(folder.path());
    {
        // The inner block closes the file, which flushes its bytes, before the store is created.
        QFile file(Storage::settingsFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(fuzzBytes(data, size));
    }
    SettingsStore store;
    // Each key gets all three typed reads, whatever type it normally holds, because the file may
    // contain anything.
    for (const char* key : KEYS) {
        const QString name = QString::fromLatin1(key);
        const bool present = store.contains(name);
        FUZZ_CHECK(store.textValue(name).has_value() == present);
        if (store.boolValue(name)) FUZZ_CHECK(present);
        if (const std::optional<double> number = store.numberValue(name)) {
            FUZZ_CHECK(present);
            // NaN is the one value that differs from itself.
            FUZZ_CHECK(*number == *number); // never NaN
        }
    }
    // Writes over whatever the input left under these keys.
    store.setText(QStringLiteral("userName"), QStringLiteral("4712345678"));
    store.setBool(QStringLiteral("firsTimeStart"), false);
    store.close();
    return 0;
}
