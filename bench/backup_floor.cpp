// The yardstick of a backup of all data (bench_backup): Qt's plain path for the same
// requests. It reads the tables in the upload's order through Qt's driver, one forward
// pass each, and posts every row as the same form (the rules' upload fields) through a
// bare network manager, as many on the way at a time as the app's upload sends. Prints
// its time, peak resident growth and requests as a RESULT line; also fills a stand-in's
// backup for the restores.
//
//   backup_floor API_BASE_URL DATABASE_FILE USER
#include "ApiFloor.h"
#include "CaseResult.h"
#include "rules/ApiForm.h"
#include "rules/BackupTables.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

constexpr int ON_THE_WAY = 6; // the app's upload window

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = ApiFloor::arguments("backup_floor");
    if (args.isEmpty()) return 2;
    const CaseResult::Span span;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(args[2]);
    if (!db.open()) return 1;
    QNetworkAccessManager network;
    const QNetworkRequest request = ApiFloor::request(args[1]);

    size_t step = 0;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    bool reading = false, failed = false;
    int onTheWay = 0, requests = 0;
    QEventLoop loop;
    // The next rows, until the window is full; the next table when one ends.
    std::function<void()> send = [&] {
        while (onTheWay < ON_THE_WAY && !failed) {
            if (!reading) {
                if (step == BackupTables::UPLOAD_ORDER.size()) break;
                rows.prepare(BackupTables::info(BackupTables::UPLOAD_ORDER[step]).pageSql);
                rows.addBindValue(0);
                rows.addBindValue(-1); // no limit: the whole table in one pass
                reading = rows.exec();
                failed = !reading;
            }
            if (!rows.next()) {
                reading = false;
                ++step;
                continue;
            }
            QVariantMap values;
            const QSqlRecord record = rows.record();
            for (int i = 0; i < record.count(); ++i)
                values.insert(record.fieldName(i), record.value(i));
            const QByteArray body = ApiForm::encode(
                BackupTables::backupFields(BackupTables::UPLOAD_ORDER[step], args[3], values));
            QNetworkReply* reply = network.post(request, body);
            ++onTheWay;
            ++requests;
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
                failed = failed || reply->error() != QNetworkReply::NoError;
                reply->deleteLater();
                --onTheWay;
                send();
            });
        }
        if (onTheWay == 0) loop.quit();
    };
    send();
    if (onTheWay > 0) loop.exec();
    rows = QSqlQuery();
    CaseResult::Figures figures = span.figures();
    figures[QStringLiteral("requests")] = requests;
    figures[QStringLiteral("ok")] = failed ? 0.0 : 1.0;
    CaseResult::print(figures);
    return 0;
}
