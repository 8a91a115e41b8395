// The harness's seeding helpers: rows put into the tables as the app's own statements and
// rules would have written them.
#include "Harness.h"

#include "RoundBuilder.h"
#include "rules/CourseFetch.h"
#include "rules/RoundText.h"

#ifdef TARVIK_HAVE_STANDIN
#include "PortalStandIn.h"
#endif

// Values bind by position, so their order must stay in step with the column list.
bool Harness::addPlayer(const Player& p) {
    return exec(QStringLiteral("INSERT INTO playersTable (name, firstName, lastName, gender, "
                               "email, phone, hcp) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {p.name, p.firstName, p.lastName, p.gender, p.email, p.phone, p.hcp});
}

bool Harness::addClub(const QString& club, const QString& model, const QString& manufacturer,
                      const QString& distance) {
    return exec(QStringLiteral("INSERT INTO clubsTable (club, model, manufacturer, distance) "
                               "VALUES (?, ?, ?, ?)"),
                {club, model, manufacturer, distance});
}

// Without a readable row no statement runs, so false covers both an unusable record and a failed
// insert.
bool Harness::storeCourse(const QString& record) {
#ifdef TARVIK_HAVE_STANDIN
    const std::optional<CourseFetch::Course> row =
        CourseFetch::read(PortalStandIn::courseReply(record));
    return row && exec(CourseFetch::STORE_SQL, {row->name, row->data});
#else
    Q_UNUSED(record);
    return false;
#endif
}

bool Harness::storeSampleCourse(const QString& name) {
#ifdef TARVIK_HAVE_STANDIN
    return storeCourse(portal()->courseRecord(name));
#else
    Q_UNUSED(name);
    return false;
#endif
}

QString Harness::sampleCourseText(const QString& name) {
#ifdef TARVIK_HAVE_STANDIN
    const std::optional<CourseFetch::Course> row =
        CourseFetch::read(PortalStandIn::courseReply(portal()->courseRecord(name)));
    return row ? row->data : QString();
#else
    Q_UNUSED(name);
    return QString();
#endif
}

// Statement and values both come from RoundText, which keeps placeholders and values matched.
bool Harness::saveRound(const RoundData& round) {
    return exec(RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(round));
}

bool Harness::startSampleRound(RoundData& round, int players, const QString& course) {
    return RoundBuilder::startRound(round, players, course, sampleCourseText(course));
}

bool Harness::startSampleRound(RoundData& round, int players) {
    return startSampleRound(round, players, RoundBuilder::SAMPLE_COURSE);
}
