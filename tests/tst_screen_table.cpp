// The screen table: one class per code, every class of states/ in it, and every screen
// code that a built screen names (to open it, or as a return code) in it.
#include "Harness.h"

#include "app/ScreenTable.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <typeinfo>

namespace {

QString source(const QString& path) {
    QFile file(QStringLiteral(TARVIK_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The screen codes of GameConstants, by name.
QHash<QString, int> screenCodes() {
    QHash<QString, int> codes;
    const QRegularExpression constant(
        QStringLiteral("inline constexpr int (\\w+_STATE) = (\\d+);"));
    for (const auto& m : constant.globalMatch(source(QStringLiteral("core/GameConstants.h"))))
        codes.insert(m.captured(1), m.captured(2).toInt());
    return codes;
}

} // namespace

class ScreenTableTest : public QObject {
    Q_OBJECT
private slots:
    void oneClassPerCodeAndEveryScreenClassListed() {
        QSet<int> codes;
        QSet<QString> classes;
        QSet<QString> built;
        for (const ScreenEntry& entry : screenTable()) {
            QVERIFY2(!codes.contains(entry.code), qPrintable(QString::number(entry.code)));
            QVERIFY2(!classes.contains(entry.className), entry.className);
            codes.insert(entry.code);
            classes.insert(entry.className);
            QVERIFY(entry.factory);
            built.insert(entry.className);
        }
        // Every class in states/ is a screen of the table.
        const QStringList headers =
            QDir(QStringLiteral(TARVIK_SOURCE_DIR "/states")).entryList({"*.h"}, QDir::Files);
        QVERIFY(!headers.isEmpty());
        QSet<QString> inStates;
        for (const QString& header : headers)
            inStates.insert(header.chopped(2));
        QCOMPARE(built, inStates);
    }

    // Every screen code named in a screen (or in the chrome they share) has a line.
    void everyCodeAScreenNamesIsInTheTable() {
        const QHash<QString, int> codes = screenCodes();
        QVERIFY(codes.contains(QStringLiteral("MAIN_MENU_STATE")));
        QSet<int> listed;
        for (const ScreenEntry& entry : screenTable())
            listed.insert(entry.code);
        QStringList files = {QStringLiteral("core/Chrome.cpp"),
                             QStringLiteral("core/InRoundChrome.cpp"),
                             QStringLiteral("core/ListScreen.cpp")};
        for (const QString& file :
             QDir(QStringLiteral(TARVIK_SOURCE_DIR "/states")).entryList({"*.cpp"}, QDir::Files))
            files << QStringLiteral("states/") + file;
        const QRegularExpression named(QStringLiteral("\\b([A-Z_]+_STATE)\\b"));
        // The statistics pages' picture codes name backgrounds, not screens.
        const QSet<QString> pictureCodes = {QStringLiteral("STATISTICS_GENERAL_STATE"),
                                            QStringLiteral("STATISTICS_SCORE_STATE"),
                                            QStringLiteral("STATISTICS_PUTTS_STATE")};
        int seen = 0;
        for (const QString& file : files) {
            for (const auto& m : named.globalMatch(source(file))) {
                const QString name = m.captured(1);
                QVERIFY2(codes.contains(name), qPrintable(file + ": " + name));
                if (pictureCodes.contains(name)) continue;
                QVERIFY2(listed.contains(codes.value(name)), qPrintable(file + ": " + name));
                ++seen;
            }
        }
        QVERIFY(seen > 20);
    }

    // Each code builds its own class.
    void eachCodeBuildsItsScreen() {
        Harness h;
        h.start();
        QSet<QString> types;
        for (const ScreenEntry& entry : screenTable()) {
            const int before = h.screensBuilt();
            h.root()->changeState(entry.code);
            QCOMPARE(h.screensBuilt(), before + 1);
            QCOMPARE(h.screen(), entry.code);
            const Screen* shown = h.root()->currentScreen();
            const QString type = QString::fromLatin1(typeid(*shown).name());
            QVERIFY2(type.contains(QLatin1String(entry.className)), qPrintable(type));
            QVERIFY(!types.contains(type));
            types.insert(type);
        }
        h.settle();
    }

    // The root builds the screens of the table it is given and no other: a code missing
    // from that table changes nothing and has no screen (the help screen's way back
    // relies on that).
    void theRootBuildsOnlyTheTableItIsGiven() {
        Harness h; // its storage folder, not its app
        ScreenTable given;
        for (const ScreenEntry& entry : screenTable())
            if (entry.code == GameConstants::LOGIN_STATE) given.push_back(entry);
        QCOMPARE(given.size(), std::size_t(1));
        Tarvik app(given);
        QVERIFY(QTest::qWaitFor([&] { return app.isReady(); }));
        StateMachine* root = app.root();
        QCOMPARE(root->currentScreenCode(), GameConstants::LOGIN_STATE);
        QVERIFY(root->hasScreen(GameConstants::LOGIN_STATE));
        QVERIFY(!root->hasScreen(GameConstants::SETTINGS_STATE));
        const Screen* shown = root->currentScreen();
        root->changeState(GameConstants::SETTINGS_STATE);
        QCOMPARE(root->currentScreenCode(), GameConstants::LOGIN_STATE);
        QCOMPARE(root->currentScreen(), shown);
    }
};

QTEST_MAIN(ScreenTableTest)
#include "tst_screen_table.moc"
