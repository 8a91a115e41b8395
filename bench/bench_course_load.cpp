// Loading the largest sample course (400 points) into the round model, against a plain
// split of the same stored text into its ";" tokens in the same run. Prints figures; not
// a test.
//
//   build/release/bench/bench_course_load
#include "PortalData.h"
#include "objects/RoundData.h"
#include "rules/CourseLoader.h"
#include "rules/RoundReset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Microseconds per call of the best of several batches, so a busy machine counts less.
template <class Work> double microseconds(Work work, int perBatch = 200, int batches = 15) {
    std::vector<double> times;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perBatch; ++i)
            work();
        times.push_back(timer.nsecsElapsed() / 1e3 / perBatch);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PortalData portal;
    portal.loadSample();
    QString largest;
    QString name;
    for (const QString& course : portal.courseNames()) {
        const QString record = portal.courseRecord(course);
        if (record.size() > largest.size()) {
            largest = record;
            name = course;
        }
    }
    // As the course download keeps a fetched course: the reply less its leading CR LF.
    const QString stored = "TopicGetRes^Topic^Course^" + largest + "^";

    auto round = std::make_unique<RoundData>();
    RoundReset::resetRoundData(*round);
    const CourseLoader::Result result = CourseLoader::loadCourse(*round, name, stored);
    if (!result.loaded) {
        std::fprintf(stderr, "%s did not load: %s\n", qPrintable(name), qPrintable(result.stop));
        return 1;
    }

    qsizetype tokens = 0;
    const double split = microseconds([&] { tokens += stored.split(QLatin1Char(';')).size(); });
    int points = 0;
    const double load = microseconds(
        [&] { points += CourseLoader::loadCourse(*round, name, stored).pointsFilled; });
    const double whole = microseconds([&] { points += CourseLoader::readsWhole(stored); });

    std::printf("course: %s, %d points, %lld characters, %lld tokens\n", qPrintable(name),
                round->course.numberOfCoordinates, static_cast<long long>(stored.size()),
                static_cast<long long>(stored.split(QLatin1Char(';')).size()));
    std::printf("plain split on \";\":     %8.1f us\n", split);
    const bool met = load / split <= 3;
    std::printf("load into the round:     %8.1f us  (%.2fx the split)  %s (goal at most 3x)\n",
                load, load / split, met ? "PASS" : "FAIL");
    std::printf("whole check (download):  %8.1f us  (%.2fx the split)\n", whole, whole / split);
    return tokens > 0 && points > 0 && met ? 0 : 1;
}
