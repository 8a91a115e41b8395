#include "platform/SqlConnection.h"

#include "platform/Log.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QUuid>

SqlConnection::SqlConnection(QObject* parent)
    : QObject(parent), m_connectionName(QUuid::createUuid().toString()) {}

SqlConnection::~SqlConnection() {
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void SqlConnection::open(const QString& file, OpenMode mode) {
    m_state = State::Opening;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (mode == OpenMode::Update) {
        // The URI form with mode=rw opens an existing file and never creates one.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        const QString uri =
            QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw");
        m_db.setDatabaseName(uri);
    } else {
        m_db.setDatabaseName(file);
    }
    QTimer::singleShot(0, this, [this] {
        if (m_db.open()) {
            // Fail early on a file that is not a database, rather than at the first statement.
            QSqlQuery probe(m_db);
            if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                probe.finish();
                keepEverySave();
                m_state = State::Open;
                emit opened();
                scheduleRun();
                return;
            }
            m_openError = {probe.lastError().driverText(), probe.lastError().databaseText()};
        } else {
            m_openError = {m_db.lastError().driverText(), m_db.lastError().databaseText()};
        }
        m_state = State::Failed;
        emit failed(m_openError);
        failAll(m_held);
        failAll(m_queue);
    });
}

// A statement that reports success is on the disk: full sync, so that a phone that
// ends the app or loses power keeps every save it reported. The write-ahead log keeps
// that promise with one sync per commit instead of several (a round save takes about
// half the time of the rollback journal's). A file that refuses either stays usable.
void SqlConnection::keepEverySave() {
    QSqlQuery pragma(m_db);
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        if (!pragma.exec(QString::fromLatin1(sql)))
            qCDebug(lcSql).noquote() << sql << "failed:" << pragma.lastError().databaseText();
}

void SqlConnection::execute(const QString& sql, const QVariantList& params,
                            SqlResultHandler onResult, SqlErrorHandler onError) {
    Statement statement{sql, params, std::move(onResult), std::move(onError)};
    if (m_state == State::Failed) {
        std::deque<Statement> one;
        one.push_back(std::move(statement));
        failAll(one);
        return;
    }
    if (m_holding) {
        m_held.push_back(std::move(statement));
        return;
    }
    enqueue(std::move(statement));
}

void SqlConnection::executeUnheld(const QString& sql, SqlResultHandler onResult,
                                  SqlErrorHandler onError) {
    enqueue({sql, {}, std::move(onResult), std::move(onError)});
}

void SqlConnection::endHold() {
    if (!m_holding) return;
    m_holding = false;
    while (!m_held.empty()) {
        m_queue.push_back(std::move(m_held.front()));
        m_held.pop_front();
    }
    if (m_state == State::Failed)
        failAll(m_queue);
    else
        scheduleRun();
}

void SqlConnection::enqueue(Statement statement) {
    m_queue.push_back(std::move(statement));
    scheduleRun();
}

void SqlConnection::scheduleRun() {
    if (m_runScheduled || m_state != State::Open || m_queue.empty()) return;
    m_runScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_runScheduled = false;
        runNext();
    });
}

// Runs the oldest statement and delivers its outcome; the next one runs on a later
// turn of the event loop, so handlers always see results in issue order.
void SqlConnection::runNext() {
    if (m_queue.empty() || m_state != State::Open) return;
    Statement statement = std::move(m_queue.front());
    m_queue.pop_front();

    QSqlQuery query(m_db);
    bool ok = query.prepare(statement.sql);
    if (ok) {
        for (const QVariant& value : statement.params)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        const SqlError error{query.lastError().driverText(), query.lastError().databaseText()};
        scheduleRun();
        if (statement.onError) statement.onError(error);
        emit statementEnded();
        return;
    }
    SqlResult result;
    if (query.isSelect()) {
        QList<QVariantMap> rows;
        while (query.next()) {
            const QSqlRecord record = query.record();
            QVariantMap row;
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), record.value(i));
            rows.append(row);
        }
        if (!rows.isEmpty()) result.rows = std::move(rows);
    }
    result.lastInsertId = query.lastInsertId();
    result.rowsAffected = query.numRowsAffected();
    query.finish();
    scheduleRun();
    if (statement.onResult) statement.onResult(result);
    emit statementEnded();
}

void SqlConnection::failAll(std::deque<Statement>& statements) {
    std::deque<Statement> failing;
    failing.swap(statements);
    const SqlError error = m_openError;
    // Reported on a later turn, like every other outcome.
    for (Statement& s : failing) {
        QTimer::singleShot(0, this, [this, handler = std::move(s.onError), error] {
            if (handler) handler(error);
            emit statementEnded();
        });
    }
}
