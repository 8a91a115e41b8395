// The start of a returning user's app on 100, 1,000 and 10,000 saved rounds, each row
// holding a whole round text of four players (about 100 KB) as score entry saves it: the
// whole process up to the rounds menu's first frame with its rows (`tarvik
// --quit-after-first-frame`), paired run by run in alternating order with returning_floor,
// the program of its own that reads the three shown columns through Qt's driver and draws
// the menu's pictures and rows. Both start on a copy of the same data folder. Goals: wall
// time within 1.5 times the floor (median of the paired ratios) at every size, and the
// app's peak memory at 10,000 rounds within 1.2 times its peak at 100. Prints figures and
// PASS or FAIL; not a test.
//
//   build/release/bench/bench_rounds_menu [--pairs N] [ROUNDS...]   (9 pairs; 100 1000 10000)
#include "CaseResult.h"
#include "RoundBuilder.h"

#include "objects/RoundData.h"
#include "rules/RoundText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int PAIRS = 9;
const char* const USER_LINE = "userName=4712345678\n";

// Writes the rounds with the app's own save statement, in one transaction. Returns the
// length of one round text.
qint64 storeRounds(const QString& file, int rounds) {
    RoundData round = RoundBuilder::benchRound(18);
    round.currentHole = 18;
    const QString name = QUuid::createUuid().toString();
    qint64 length = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(RoundText::SAVE_ROUND_STATEMENT);
        for (int i = 0; i < rounds; ++i) {
            round.roundkey = QString::number(1700000000000LL + i * 86400000LL);
            round.courseName = QStringLiteral("Course %1").arg(i % 40);
            const QString text = RoundText::CreateDataString(round);
            length = text.size();
            for (const QVariant& v : RoundText::saveRoundValues(round, text))
                q.addBindValue(v);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return length;
}

// One whole process through run_measured, with the data folder given; false when it
// failed. Its wall time in ms and peak memory in MiB.
bool measured(const QString& data, const QStringList& command, double& ms, double& mib) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/run_measured"),
                  command);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) return false;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2) return false;
    ms = figures.at(0).toDouble() / 1000;
    mib = figures.at(1).toDouble() / 1024;
    return true;
}

// A fresh copy of the prepared data folder (its Tarvik folder) for one run.
QString freshCopy(const QString& prepared, const QString& run) {
    QDir(run).removeRecursively();
    QDir().mkpath(run + QStringLiteral("/Tarvik"));
    const QString from = prepared + QStringLiteral("/Tarvik");
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + '/' + name, run + QStringLiteral("/Tarvik/") + name);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char* verdict(bool met) {
    return met ? "PASS" : "FAIL";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const CaseResult::Sizes sizes =
        CaseResult::sizes(app.arguments().mid(1), PAIRS, {100, 1000, 10000});
    const int pairs = sizes.pairs;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TARVIK_WINDOW_SIZE", "640x960");
    // Nothing leaves this machine.
    for (const char* name : {"TARVIK_PORTAL_USERS_URL", "TARVIK_PORTAL_WEB_URL", "TARVIK_API_URL"})
        qputenv(name, "http://127.0.0.1:9");
    const QString here = QCoreApplication::applicationDirPath();
    const QString tarvik = here + QStringLiteral("/../tarvik");
    const QStringList appRun = {tarvik, QStringLiteral("--quit-after-first-frame")};
    QTemporaryDir work;

    std::printf("a returning user's start to the rounds menu's first frame with its rows, %d "
                "pairs in alternating order, medians:\n",
                pairs);
    bool met = true;
    QMap<int, double> appPeaks;
    for (const int rounds : sizes.rounds) {
        // The folder of a finished first start with a stored user, its tables made by the
        // user's next start, then the rounds.
        const QString prepared = work.filePath(QStringLiteral("prepared%1").arg(rounds));
        double ms = 0, mib = 0;
        bool ready = measured(prepared, appRun, ms, mib);
        QFile settings(prepared + QStringLiteral("/Tarvik/settings.ini"));
        ready = ready && settings.open(QIODevice::Append) && settings.write(USER_LINE) > 0;
        settings.close();
        ready = ready && measured(prepared, appRun, ms, mib);
        if (!ready) {
            std::printf("%d rounds: the data folder could not be made\n", rounds);
            return 1;
        }
        const qint64 length = storeRounds(prepared + QStringLiteral("/Tarvik/Tarvik.db"), rounds);

        std::vector<double> appMs, floorMs, appMiB, floorMiB, wall, peak;
        const QString run = work.filePath(QStringLiteral("run"));
        const QStringList floorRun = {here + QStringLiteral("/returning_floor"),
                                      QStringLiteral("640x960"),
                                      run + QStringLiteral("/Tarvik/Tarvik.db")};
        for (int k = 0; k < pairs; ++k) {
            double am = 0, ak = 0, fm = 0, fk = 0;
            const auto appSide = [&] { return measured(freshCopy(prepared, run), appRun, am, ak); };
            const auto floorSide = [&] {
                return measured(freshCopy(prepared, run), floorRun, fm, fk);
            };
            // The order alternates run by run.
            const bool ran = k % 2 ? floorSide() && appSide() : appSide() && floorSide();
            if (!ran) {
                std::printf("%d rounds: a run failed\n", rounds);
                return 1;
            }
            appMs.push_back(am);
            floorMs.push_back(fm);
            appMiB.push_back(ak);
            floorMiB.push_back(fk);
            wall.push_back(am / fm);
            peak.push_back(ak / fk);
        }
        const double ratio = median(wall);
        met = met && ratio <= 1.5;
        appPeaks[rounds] = median(appMiB);
        std::printf("%6d rounds (%lld chars each): wall app %7.1f ms floor %7.1f ms ratio %.2f  %s "
                    "(goal at most 1.5) | peak app %6.1f MiB floor %6.1f MiB ratio %.2f\n",
                    rounds, static_cast<long long>(length), median(appMs), median(floorMs), ratio,
                    verdict(ratio <= 1.5), median(appMiB), median(floorMiB), median(peak));
        std::fflush(stdout);
    }
    if (appPeaks.contains(100) && appPeaks.contains(10000)) {
        const double growth = appPeaks.value(10000) / appPeaks.value(100);
        met = met && growth <= 1.2;
        std::printf("the app's peak at 10,000 rounds %.2f times its peak at 100  %s (goal at most "
                    "1.2)\n",
                    growth, verdict(growth <= 1.2));
    }
    return met ? 0 : 1;
}
