// Measuring a shot: which fixes start and stop it, what is stored and with which unit,
// and which buttons the Track view shows.
#include "objects/RoundData.h"
#include "rules/HoleDistances.h"
#include "rules/ShotTracking.h"

#include <QTest>
#include <limits>

using namespace ShotTracking;

Q_DECLARE_METATYPE(ShotTracking::Moment)

namespace {
// Plays a script of what the user and the device do on the distance screen:
//   start | stop | cancel      the Track view's buttons
//   fix LAT LON | fix none     a position update while the Track view is on display
//   yards                      the unit button
//   leave                      the screen is left and opened again (its own part is lost)
// and gives the shots that would be stored ("1113 m") and the measured distance shown.
struct Run {
    QStringList stored;
    QString shown = QStringLiteral("0");
    bool inProgress = false;
};

Run play(const QString& script) {
    Run run;
    Measurement measurement;
    Pending pending;
    double factor = HoleDistances::METER;
    QString label = QStringLiteral("m");
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = step.simplified().split(QLatin1Char(' '));
        if (w[0] == QLatin1String("start")) {
            startTracking(measurement, pending);
        } else if (w[0] == QLatin1String("stop")) {
            stopTracking(measurement, pending);
        } else if (w[0] == QLatin1String("cancel")) {
            cancelTracking(measurement, pending);
        } else if (w[0] == QLatin1String("yards")) {
            factor = HoleDistances::YARD;
            label = QStringLiteral("y");
        } else if (w[0] == QLatin1String("leave")) {
            pending = Pending();
        } else if (w[0] == QLatin1String("fix")) {
            Fix here;
            if (w[1] != QLatin1String("none")) here = {w[1].toDouble(), w[2].toDouble()};
            const StepResult r = trackingStep(measurement, pending, here, factor, label);
            run.shown = measuredText(r.distance, label);
            if (r.shot) run.stored << QString::number(r.shot->distance) + ' ' + r.shot->unit;
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    run.inProgress = measurement.inProgress;
    return run;
}
} // namespace

class ShotTrackingTest : public QObject {
    Q_OBJECT
private slots:
    void measurements_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("inProgress");
        QTest::newRow("walk and stop") << "start; fix 0 0; fix 0 0.005; stop; fix 0.01 0"
                                       << QStringList{"1113 m"} << "1113 m" << false;
        QTest::newRow("running") << "start; fix 0 0; fix 0.01 0" << QStringList{} << "1113 m"
                                 << true;
        QTest::newRow("stopped where it started")
            << "start; fix 0 0; stop; fix 0 0" << QStringList{"0 m"} << "0 m" << false;
        QTest::newRow("unit switched during the walk")
            << "start; fix 0 0; yards; stop; fix 0.01 0" << QStringList{"1217 y"} << "1217 y"
            << false;
        QTest::newRow("stop before the start fix")
            << "start; stop; fix 0.01 0" << QStringList{} << "---" << false;
        QTest::newRow("an earlier start is not reused")
            << "start; fix 0 0; stop; fix 0.01 0; start; stop; fix 0.02 0" << QStringList{"1113 m"}
            << "---" << false;
        QTest::newRow("survives leaving the screen")
            << "start; fix 0 0; leave; fix 0.005 0; stop; fix 0.01 0" << QStringList{"1113 m"}
            << "1113 m" << false;
        QTest::newRow("left before the start fix")
            << "start; leave; fix 0 0; stop; fix 0.01 0" << QStringList{} << "---" << false;
        QTest::newRow("left before the stop fix")
            << "start; fix 0 0; stop; leave; fix 0.01 0" << QStringList{} << "1113 m" << false;
        QTest::newRow("cancelled")
            << "start; fix 0 0; cancel; fix 0.01 0" << QStringList{} << "1113 m" << false;
        QTest::newRow("a fix without position is no fix")
            << "start; fix none; fix 0 0; stop; fix none; fix 0.01 0" << QStringList{"1113 m"}
            << "1113 m" << false;
        QTest::newRow("started again while running")
            << "start; fix 5 5; start; fix 0 0; stop; fix 0.01 0" << QStringList{"1113 m"}
            << "1113 m" << false;
        QTest::newRow("two equal shots") << "start; fix 0 0; stop; fix 0 0; start; fix 0 0; "
                                            "stop; fix 0 0"
                                         << QStringList{"0 m", "0 m"} << "0 m" << false;
    }
    void measurements() {
        QFETCH(QString, script);
        const Run run = play(script);
        QTEST(run.stored, "stored");
        QTEST(run.shown, "shown");
        QTEST(run.inProgress, "inProgress");
    }

    void stopWithoutStartIsReported() {
        Measurement m;
        Pending p;
        startTracking(m, p);
        stopTracking(m, p);
        const StepResult r = trackingStep(m, p, {0.01, 0}, HoleDistances::METER, "m");
        QVERIFY(r.stopWithoutStart);
        QVERIFY(!r.shot);
        QVERIFY(!p.takeStop); // the stop is spent: a later fix stores nothing either
        QVERIFY(!trackingStep(m, p, {0.02, 0}, HoleDistances::METER, "m").shot);
    }

    // The row holds what the stop fix saw, the round and hole of the save moment.
    void storedRow() {
        Measurement m;
        Pending p;
        startTracking(m, p);
        trackingStep(m, p, {-33.91234567, 18.4}, HoleDistances::METER, "m");
        stopTracking(m, p);
        const Snapshot shot = *trackingStep(m, p, {-33.9113, 18.4}, HoleDistances::YARD, "y").shot;
        // A further fix and a new start before the club row arrives change nothing stored.
        startTracking(m, p);
        trackingStep(m, p, {1, 1}, HoleDistances::METER, "m");

        RoundData round;
        round.roundkey = "1700000000000";
        round.courseName = "Links";
        round.currentHole = 4; // stepped from hole 3 during the walk
        const ShotRow row = shotRow(shot, round, "7 Iron", "T100", "Acme", "14:05  3/7/2024");
        const QList<std::pair<QString, QVariant>> expected{
            {"timestamp", "14:05  3/7/2024"},
            {"roundkey", "1700000000000"},
            {"course", "Links"},
            {"hole", 4},
            {"club", "7 Iron"},
            {"model", "T100"},
            {"manufacturer", "Acme"},
            {"startTrackingLat", "-33.91234567"},
            {"startTrackingLon", "18.4"},
            {"stopTrackingLat", "-33.9113"},
            {"stopTrackingLon", "18.4"},
            {"distance", 127}, // 116.4 m is 127.3 y
            {"unit", "y"},
        };
        QCOMPARE(row.columns(), expected);
    }

    void controls_data() {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<bool>("measuring");
        QTest::addColumn<bool>("trackView");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("stop");
        QTest::newRow("tab opened, idle") << Moment::ViewOpened << false << true << false << false;
        QTest::newRow("tab opened, measuring")
            << Moment::ViewOpened << true << true << false << true;
        QTest::newRow("club chosen, idle") << Moment::ClubChosen << false << true << true << false;
        QTest::newRow("club chosen, measuring")
            << Moment::ClubChosen << true << true << false << true;
        QTest::newRow("started") << Moment::Started << true << true << false << true;
        QTest::newRow("stopped") << Moment::Stopped << false << true << false << false;
        QTest::newRow("cancelled") << Moment::Cancelled << false << true << true << false;
        QTest::newRow("saved") << Moment::ShotDone << false << true << true << false;
        QTest::newRow("saved while another view shows")
            << Moment::ShotDone << false << false << false << false;
        QTest::newRow("saved after a new start")
            << Moment::ShotDone << true << true << false << true;
    }
    void controls() {
        QFETCH(Moment, moment);
        QFETCH(bool, measuring);
        QFETCH(bool, trackView);
        // Before a save ends a new start may already show the stop buttons.
        const Controls now{false, measuring};
        const Controls after = controlsAfter(moment, measuring, trackView, now);
        QTEST(after.startShown, "start");
        QTEST(after.stopShown, "stop");
    }
};

QTEST_GUILESS_MAIN(ShotTrackingTest)
#include "tst_shot_tracking.moc"
