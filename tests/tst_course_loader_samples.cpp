// Every sample course of the portal stand-in, fetched and kept as the course download keeps
// it, reads whole through the app's course loader and gives back what the sample says.
#include "PortalData.h"
#include "TopicResponder.h"
#include "core/GameConstants.h"
#include "objects/RoundData.h"
#include "rules/CourseLoader.h"
#include "rules/RoundReset.h"
#include "rules/RoundStart.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <memory>

// The rules name the screens they lead to by the codes of the screen table.
static_assert(CourseLoader::DISTANCES_SCREEN == GameConstants::DISTANCES_STATE);
// Checked at compile time, so changing a constant on one side alone stops the build before any
// test runs.
static_assert(CourseLoader::SELECT_PLAYERS_SCREEN == GameConstants::SELECT_PLAYERS_STATE);
static_assert(CourseLoader::DISTANCE_ONLY_MODE == GameConstants::DISTANCE_ONLY);
static_assert(RoundStart::NEW_ROUND == GameConstants::SELECT_PLAYERS_STATE);
static_assert(RoundStart::INVITE_AUDIENCE_SCREEN == GameConstants::INVITE_AUDIENCE_STATE);

namespace {

// Takes the text by value, so the caller's string stays as it was. Only the first match goes:
// "a'b'c" without "'" becomes "ab'c", and text that lacks the part comes back unchanged.
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
    return text;
}

// A resource that cannot be opened, or one that does not parse, ends as an empty array rather than
// an error, so callers have to check the size.
QJsonArray sampleCourses() {
    QFile file(":/portal/data/courses.json");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("courses").toArray();
}

} // namespace

class TestCourseLoaderSamples : public QObject {
    Q_OBJECT
private slots:
    void sampleCourseLoadsWhole_data() {
        QTest::addColumn<QJsonObject>("sample");
        for (const QJsonValue& course : sampleCourses())
            QTest::newRow(qPrintable(course["name"].toString())) << course.toObject();
        // Guards against an empty or shortened sample list, which would otherwise leave courses
        // untested without any failure.
        QVERIFY(sampleCourses().size() >= 6);
    }
    void sampleCourseLoadsWhole() {
        QFETCH(QJsonObject, sample);
        PortalData portal;
        portal.loadSample();
        TopicResponder responder(portal);
        const QString name = sample["name"].toString();
        const QString owner = sample["owner"].toString();
        const QString reply = responder.reply(
            "Subscriber^" + owner + "^M2T^TopicGetReq^Topic^Course^TopicId^" + name + "^");
        // Kept as the course download keeps it, and named as its row is.
        const QString storedText = withoutFirst(reply.mid(2), "'");
        // The request above uses the name as the sample spells it; only the stored text and this
        // row name lose their first apostrophe.
        const QString rowName = withoutFirst(name, "'");

        QVERIFY(CourseLoader::readsWhole(storedText));
        // The smart pointer also frees the round when a failing check returns early from the test.
        auto round = std::make_unique<RoundData>();
        RoundReset::resetRoundData(*round);
        const CourseLoader::Result result = CourseLoader::loadCourse(*round, rowName, storedText);
        QVERIFY2(result.loaded, qPrintable(result.stop));
        QCOMPARE(round->courseName, rowName);

        const QJsonArray holes = sample["holes"].toArray();
        const CourseData& course = round->course;
        QCOMPARE(course.numberOfHoles, int(holes.size()));
        // The round holds this count as a double, and QCOMPARE wants the same type on both sides,
        // hence the cast.
        QCOMPARE(round->numberOfHoles, double(holes.size()));
        int parTotal = 0;
        int j = 0; // points in the record's order: hole by hole
        for (int h = 0; h < holes.size(); ++h) {
            const QJsonObject hole = holes[h].toObject();
            QCOMPARE(course.par[h].toInt(), hole["par"].toInt());
            QCOMPARE(course.index[h].toInt(), hole["index"].toInt());
            parTotal += hole["par"].toInt();
            for (const QJsonValue& value : hole["points"].toArray()) {
                const QJsonObject point = value.toObject();
                // The index runs on across holes: if the first hole has three points they are 0 to
                // 2, and the second hole starts at 3. Advance it once per point only.
                const CourseCoordinates& got = course.courseCoords[j++];
                QCOMPARE(got.coordinateHoleNumber, h);
                QCOMPARE(got.coordinateObject, point["object"].toString());
                QCOMPARE(got.coordinateOnObject, point["on"].toString());
                QCOMPARE(got.coordinateSideFW, point["side"].toString());
                QCOMPARE(got.coordinateDescription, point["description"].toString());
                const double lat = point["lat"].toDouble();
                const double lon = point["lon"].toDouble();
                // The sample has signed degrees, the course a letter and a magnitude: -33.5 must
                // load as "S" and 33.5. Zero counts as "N" or "E".
                QCOMPARE(got.coordinateLatNS, QString(lat < 0 ? "S" : "N"));
                QCOMPARE(got.coordinateLongEW, QString(lon < 0 ? "W" : "E"));
                QCOMPARE(got.coordinateLat, std::fabs(lat));
                QCOMPARE(got.coordinateLong, std::fabs(lon));
            }
        }
        // A nine-hole course must leave par[9] to par[17] at zero; with eighteen holes this loop
        // does nothing.
        for (int h = int(holes.size()); h < 18; ++h)
            QCOMPARE(course.par[h], HoleValue(0));
        QCOMPARE(course.courseParTotal, parTotal);
        // By now j is the sample's total of points, so surplus points, which the loop above would
        // not visit, show up here.
        QCOMPARE(course.numberOfCoordinates, j);
        QCOMPARE(result.pointsFilled, j);

        const QJsonObject tees = sample["tees"].toObject();
        // A missing or misspelt key yields 0.0 instead of an error, so the keys must match the
        // sample exactly.
        const auto value = [&](const char* gender, const char* tee, const char* what) {
            return tees[gender][tee][what].toDouble();
        };
        // Slope and rating alternate so that eight checks touch each gender and tee colour once.
        QCOMPARE(course.slopeMenWhiteTee, value("men", "white", "slope"));
        QCOMPARE(course.ratingMenYellowTee, value("men", "yellow", "rating"));
        QCOMPARE(course.slopeMenBlueTee, value("men", "blue", "slope"));
        QCOMPARE(course.ratingMenRedTee, value("men", "red", "rating"));
        QCOMPARE(course.slopeWomenYellowTee, value("women", "yellow", "slope"));
        QCOMPARE(course.ratingWomenWhiteTee, value("women", "white", "rating"));
        QCOMPARE(course.slopeWomenRedTee, value("women", "red", "slope"));
        QCOMPARE(course.ratingWomenBlueTee, value("women", "blue", "rating"));

        // A reply that the connection cut short is never whole.
        QVERIFY(!CourseLoader::readsWhole(storedText.left(storedText.size() / 2)));
        // Cuts just before the last marker, a far smaller loss than half the text. Were the marker
        // absent, left(-1) would return the full text and this check would fail.
        QVERIFY(!CourseLoader::readsWhole(storedText.left(storedText.lastIndexOf("CGCOO;"))));
    }
};

QTEST_GUILESS_MAIN(TestCourseLoaderSamples)
#include "tst_course_loader_samples.moc"
