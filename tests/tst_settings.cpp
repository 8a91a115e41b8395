// The settings screen, driven by taps on the stage: what it shows from the store and
// what each control writes to the store and the root.
#include "Harness.h"

#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Storage.h"
#include "platform/Toolkit.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace GameConstants;

namespace {

// The file's content and the time of its last write: a write of equal values shows
// in the latter.
QPair<QByteArray, QDateTime> settingsFile() {
    QFile file(Storage::settingsFile());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return {bytes, QFileInfo(file).fileTime(QFileDevice::FileModificationTime)};
}

template <class W> QPointF stagePoint(W* widget, QPointF local) {
    return widget->graphicsProxyWidget()->mapToScene(local);
}
template <class W> QPointF centreOf(W* widget) {
    return stagePoint(widget, QRectF(widget->rect()).center());
}

// The settings screen as the user sees it.
struct SettingsPage {
    Harness h;

    // The first start's mark is written once its tables stand: wait for them, so that no
    // write of the start lands in the middle of a test.
    SettingsPage() {
        h.start();
        h.waitForDatabase();
    }

    void open() {
        h.root()->changeState(SETTINGS_STATE);
        h.settle();
    }

    // Publish score, Measurement Unit, Blackout: top to bottom.
    QList<Toolkit::Toggle*> switches() const {
        QList<Toolkit::Toggle*> all = h.widgets<Toolkit::Toggle>();
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) {
            return a->graphicsProxyWidget()->scenePos().y() <
                   b->graphicsProxyWidget()->scenePos().y();
        });
        return all;
    }
    Toolkit::Stepper* stepper() const {
        const auto all = h.widgets<Toolkit::Stepper>();
        return all.size() == 1 ? all.first() : nullptr;
    }
    void step(bool up) {
        Toolkit::Stepper* s = stepper();
        const qreal x = up ? s->width() - 20 : 20;
        h.tap(stagePoint(s, QPointF(x, s->height() / 2.0)));
    }
    bool tapMenu(const QString& label) { return h.tapMenu(label); }
    // The help buttons (the only buttons without a label), top to bottom.
    QList<Stage::Button*> helpButtons() const {
        QList<Stage::Button*> found;
        for (Stage::Button* b : h.buttons())
            if (b->label().isEmpty()) found.append(b);
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->scenePos().y() < b->scenePos().y(); });
        return found;
    }
};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void switchesStoreAndSetTheRoot_data();
    void switchesStoreAndSetTheRoot();
    void unitSwitchSetsUnitAndLabel();
    void stepperStaysInRangeAndStoresEachStep();
    void showsStoredValuesOnEveryOpening();
    void openingWritesNothing_data();
    void openingWritesNothing();
    void absentOrUnreadableShowsItsMeaning_data();
    void absentOrUnreadableShowsItsMeaning();
    void lastBackupLine_data();
    void lastBackupLine();
    void helpButtonsLeaveTheirTopic();
    void choiceButtons();
    void placesDoNotOverlap();
};

void SettingsTest::switchesStoreAndSetTheRoot_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("initially");
    QTest::newRow("Publish score") << 0 << "livescore" << true;
    QTest::newRow("Blackout") << 2 << "blackout" << false;
}

void SettingsTest::switchesStoreAndSetTheRoot() {
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(bool, initially);
    SettingsPage s;
    s.open();
    QCOMPARE(s.switches().size(), 3);
    Toolkit::Toggle* toggle = s.switches().at(row);
    QCOMPARE(toggle->isChecked(), initially);

    StateMachine* root = s.h.root();
    auto rootValue = [&] { return key == "livescore" ? root->livescore : root->blackout; };
    // Flipping twice writes twice and ends where it began.
    for (bool expected : {!initially, initially}) {
        s.h.tap(centreOf(toggle));
        QCOMPARE(toggle->isChecked(), expected);
        QCOMPARE(SettingsStore().boolValue(key), std::optional<bool>(expected));
        QCOMPARE(rootValue(), expected);
    }
    QCOMPARE(s.h.screen(), SETTINGS_STATE);
    s.h.snap("settings");
}

void SettingsTest::unitSwitchSetsUnitAndLabel() {
    SettingsPage s;
    s.open();
    Toolkit::Toggle* unit = s.switches().at(1);
    QVERIFY(unit->isChecked());
    QVERIFY(s.h.shows("Meter"));

    // The word on the switch lies over it: a tap on it still flips the switch.
    s.h.tap(centreOf(unit));
    QVERIFY(!unit->isChecked());
    QCOMPARE(SettingsStore().boolValue("unit"), std::optional<bool>(false));
    QCOMPARE(s.h.root()->unit, YARD);
    QCOMPARE(s.h.root()->unitLabel, QString("y"));
    QVERIFY(s.h.shows("Yards"));
    QVERIFY(!s.h.shows("Meter"));
    s.h.snap("yards");

    s.h.tap(centreOf(unit));
    QCOMPARE(SettingsStore().boolValue("unit"), std::optional<bool>(true));
    QCOMPARE(s.h.root()->unit, METER);
    QCOMPARE(s.h.root()->unitLabel, QString("m"));
    QVERIFY(s.h.shows("Meter"));
}

void SettingsTest::stepperStaysInRangeAndStoresEachStep() {
    SettingsPage s;
    s.open();
    QVERIFY(s.stepper());
    QCOMPARE(s.stepper()->value(), 1);

    s.step(false); // already at the bottom
    QCOMPARE(s.stepper()->value(), 1);
    for (int expected = 2; expected <= 9; ++expected) {
        s.step(true);
        QCOMPARE(s.stepper()->value(), expected);
        // The value is shown plainly, not left highlighted by the step.
        QVERIFY(!s.stepper()->findChild<QLineEdit*>()->hasSelectedText());
        QCOMPARE(SettingsStore().numberValue("GPSUpdateInterval"), std::optional<double>(expected));
    }
    s.step(true); // already at the top
    QCOMPARE(s.stepper()->value(), 9);
    QCOMPARE(SettingsStore().numberValue("GPSUpdateInterval"), std::optional<double>(9));
    s.step(false);
    QCOMPARE(SettingsStore().numberValue("GPSUpdateInterval"), std::optional<double>(8));
}

void SettingsTest::showsStoredValuesOnEveryOpening() {
    SettingsPage s;
    s.open();
    // Change everything by hand, then have the screen built anew by its menu button.
    for (Toolkit::Toggle* t : s.switches())
        s.h.tap(centreOf(t));
    s.step(true);
    s.step(true);
    const int before = s.h.screensBuilt();
    QVERIFY(s.tapMenu("Settings"));
    QCOMPARE(s.h.screensBuilt(), before + 1);
    s.h.settle();
    auto shown = s.switches();
    QCOMPARE(shown.size(), 3);
    QVERIFY(!shown[0]->isChecked());
    QVERIFY(!shown[1]->isChecked());
    QVERIFY(shown[2]->isChecked());
    QCOMPARE(s.stepper()->value(), 3);
    QVERIFY(s.h.shows("Yards"));

    // A value written elsewhere (the distance screen's unit button) shows next time.
    SettingsStore().setBool("unit", true);
    s.open();
    QVERIFY(s.switches()[1]->isChecked());
    QVERIFY(s.h.shows("Meter"));
}

void SettingsTest::openingWritesNothing_data() {
    QTest::addColumn<bool>("stored");
    QTest::newRow("first-start defaults") << false;
    QTest::newRow("stored values, interval out of range") << true;
}

void SettingsTest::openingWritesNothing() {
    QFETCH(bool, stored);
    SettingsPage s;
    if (stored) {
        SettingsStore store;
        store.setBool("livescore", false);
        store.setBool("unit", false);
        store.setBool("blackout", true);
        store.setText("GPSUpdateInterval", "12");
    }
    s.h.settle();
    StateMachine* root = s.h.root();
    root->livescore = true;
    root->blackout = false;
    root->unit = METER;
    root->unitLabel = "m";
    const auto before = settingsFile();
    QVERIFY(!before.first.isEmpty());
    QTest::qWait(20); // so that a write would change the file's time

    s.open();
    QVERIFY(s.tapMenu("Rounds")); // leave without touching anything
    s.h.settle();
    QCOMPARE(settingsFile(), before);
    QCOMPARE(root->livescore, true);
    QCOMPARE(root->blackout, false);
    QCOMPARE(root->unit, METER);
    QCOMPARE(root->unitLabel, QString("m"));
    if (stored)
        QCOMPARE(SettingsStore().textValue("GPSUpdateInterval"), std::optional<QString>("12"));
}

// Each key has one meaning when absent or unreadable, and the interval is shown within
// the stepper's range, whatever the file holds (a stored value null: the key removed).
void SettingsTest::absentOrUnreadableShowsItsMeaning_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("control"); // 0-2 a switch, 3 the stepper
    QTest::addColumn<int>("shown");   // checked 1/0, or the stepper's value
    QTest::newRow("livescore absent: on") << "livescore" << QString() << 0 << 1;
    QTest::newRow("livescore unreadable: on") << "livescore"
                                              << "yes" << 0 << 1;
    QTest::newRow("unit absent: metres") << "unit" << QString() << 1 << 1;
    QTest::newRow("unit unreadable: metres") << "unit"
                                             << "0" << 1 << 1;
    QTest::newRow("blackout absent: off") << "blackout" << QString() << 2 << 0;
    QTest::newRow("blackout unreadable: off") << "blackout"
                                              << "TRUE" << 2 << 0;
    QTest::newRow("interval absent: 1") << "GPSUpdateInterval" << QString() << 3 << 1;
    QTest::newRow("interval no number: 1") << "GPSUpdateInterval"
                                           << "nan" << 3 << 1;
    QTest::newRow("interval above: 9") << "GPSUpdateInterval"
                                       << "1e999" << 3 << 9;
    QTest::newRow("interval below: 1") << "GPSUpdateInterval"
                                       << "-4" << 3 << 1;
    QTest::newRow("interval rounded") << "GPSUpdateInterval"
                                      << "4.6" << 3 << 5;
}

void SettingsTest::absentOrUnreadableShowsItsMeaning() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, control);
    QFETCH(int, shown);
    SettingsPage s;
    s.h.settle();
    {
        QSettings file(Storage::settingsFile(), QSettings::IniFormat);
        if (stored.isNull())
            file.remove(key);
        else
            file.setValue(key, stored);
    }
    s.open();
    if (control < 3)
        QCOMPARE(int(s.switches().at(control)->isChecked()), shown);
    else
        QCOMPARE(s.stepper()->value(), shown);
    // Showing the meaning writes nothing back.
    QCOMPARE(SettingsStore().textValue(key),
             stored.isNull() ? std::nullopt : std::optional<QString>(stored));
}

void SettingsTest::lastBackupLine_data() {
    QTest::addColumn<QString>("stored"); // a null text: no key at all
    QTest::addColumn<QString>("line");
    QTest::newRow("after a backup") << "3/7/2013"
                                    << "Last Backup this device:  3/7/2013";
    QTest::newRow("never backed up") << QString() << "Last Backup this device:  never";
}

void SettingsTest::lastBackupLine() {
    QFETCH(QString, stored);
    QFETCH(QString, line);
    SettingsPage s;
    if (!stored.isNull()) SettingsStore().setText("lastBackup", stored);
    s.open();
    QVERIFY2(s.h.shows(line), qPrintable(s.h.texts().join(" | ")));
}

void SettingsTest::helpButtonsLeaveTheirTopic() {
    const int topics[] = {HELP_LIVESCORE, HELP_BLACKOUT, HELP_GPSUPDATE};
    for (int row = 0; row < 3; ++row) {
        SettingsPage s;
        s.open();
        const auto helps = s.helpButtons();
        QCOMPARE(helps.size(), 3);
        // Help replaces the topic by its return code as soon as it opens: look at the
        // slot at the moment Help is asked for.
        QList<int> seen;
        StateMachine* root = s.h.root();
        QObject::connect(root, &StateMachine::stateRequested, root, [&](int code) {
            if (code == HELP_STATE) seen.append(root->currentState);
        });
        Stage::Button* help = helps[row];
        const QPointF centre = help->mapToScene(help->boundingRect().center());
        s.h.tap(centre);
        s.h.tap(centre); // acts once
        QCOMPARE(seen, QList<int>{topics[row]});
    }
}

void SettingsTest::choiceButtons() {
    SettingsPage s;
    s.open();
    QSignalSpy requested(s.h.root(), &StateMachine::stateRequested);
    s.h.root()->currentState = 0;
    QVERIFY(s.h.tapButton("Configure Clubs in GolfBag"));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toInt(), GOLFBAG_STATE);
    QCOMPARE(s.h.root()->currentState, SETTINGS_STATE);

    s.open();
    requested.clear();
    QVERIFY(s.h.tapButton("Backup/Recover User Data"));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toInt(), BACKUP_STATE);
}

// The backup button under the title bar, the last-backup line under it, the four rows
// and the golf bag button: each in its own band, none over another.
void SettingsTest::placesDoNotOverlap() {
    SettingsPage s;
    s.open();
    Stage::Button* backup = s.h.button("Backup/Recover User Data");
    QVERIFY(backup);
    QCOMPARE(backup->scenePos().y(), 150.0);
    QList<QRectF> bands = {backup->sceneBoundingRect()};
    for (Stage::TextField* field : s.h.textFields())
        if (field->text().startsWith("Last Backup this device:"))
            bands << field->sceneBoundingRect();
    for (Toolkit::Toggle* toggle : s.switches())
        bands << toggle->graphicsProxyWidget()->sceneBoundingRect();
    bands << s.stepper()->graphicsProxyWidget()->sceneBoundingRect();
    bands << s.h.button("Configure Clubs in GolfBag")->sceneBoundingRect();
    QCOMPARE(bands.size(), 7);
    for (int i = 0; i + 1 < bands.size(); ++i)
        QVERIFY2(bands[i].bottom() <= bands[i + 1].top(), qPrintable(QString::number(i)));
    QVERIFY(bands.last().bottom() <= 860);
    s.h.snap("settings");
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
