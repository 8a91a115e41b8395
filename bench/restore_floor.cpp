// The yardstick of a restore of the saved rounds (bench_backup): the least a program
// linking Qt alone does for the same rows in the table. It fetches the rounds' answer
// from the portal with a bare network manager, reads it whole at the end, splits it at
// the separator into records of five fields, and writes them with one prepared
// insert-or-replace in one transaction, with the app's pragmas (write-ahead log, full
// sync). Prints its time, peak resident growth and rows as a RESULT line.
//
//   restore_floor API_BASE_URL DATABASE_FILE USER
#include "ApiFloor.h"
#include "CaseResult.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrlQuery>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = ApiFloor::arguments("restore_floor");
    if (args.isEmpty()) return 2;
    const CaseResult::Span span;

    QNetworkAccessManager network;
    const QNetworkRequest request = ApiFloor::request(args[1]);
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
    CaseResult::Figures figures = span.figures();
    figures[QStringLiteral("rows")] = rows;
    figures[QStringLiteral("ok")] = fetched && written ? 1.0 : 0.0;
    CaseResult::print(figures);
    return 0;
}
