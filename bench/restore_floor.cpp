// The yardstick of a restore of the saved rounds (bench_backup): the least a program
// linking Qt alone does for the same rows in the table. It fetches the rounds' answer
// from the portal with a bare network manager, reads it whole at the end, splits it at
// the separator into records of five fields, and writes them with one prepared
// insert-or-replace in one transaction, with the app's pragmas (write-ahead log, full
// sync). Prints its time, peak resident growth and rows as a RESULT line.
//
//   restore_floor API_BASE_URL DATABASE_FILE USER
#include "CaseResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrlQuery>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: restore_floor API_BASE_URL DATABASE_FILE USER\n");
        return 2;
    }
    CaseResult::PeakMemory peak;
    QElapsedTimer timer;
    peak.start();
    timer.start();

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(args[1] + QStringLiteral("/php_library/ruziraruviv/api.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("cmd"), QStringLiteral("recoverrounds"));
    form.addQueryItem(QStringLiteral("username"), args[3]);
    QNetworkReply* reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QByteArray body = reply->readAll();
    const bool fetched = reply->error() == QNetworkReply::NoError;
    delete reply;

    int rows = 0;
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(args[2]);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
            db.transaction();
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO rounds (roundkey, date, course, "
                                     "players, data) VALUES (?, ?, ?, ?, ?)"));
            const QByteArray separator("^!_!^");
            QVariantList fields;
            qsizetype start = 0;
            for (qsizetype end; (end = body.indexOf(separator, start)) >= 0;
                 start = end + separator.size()) {
                QByteArrayView field(body.constData() + start, end - start);
                while (field.startsWith('\r') || field.startsWith('\n'))
                    field = field.sliced(1);
                fields.append(QString::fromUtf8(field));
                if (fields.size() < 5) continue;
                for (const QVariant& v : fields)
                    q.addBindValue(v);
                rows += q.exec() ? 1 : 0;
                fields.clear();
            }
            written = db.commit();
        }
    }
    body.clear();
    CaseResult::print({{QStringLiteral("ms"), double(timer.elapsed())},
                       {QStringLiteral("peakMiB"), peak.growthMiB()},
                       {QStringLiteral("rows"), double(rows)},
                       {QStringLiteral("ok"), fetched && written ? 1.0 : 0.0}});
    return 0;
}
