#include "platform/SqlConnection.h"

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

void SqlConnection::execute(const QString& sql, const QVariantList& params,
                            SqlResultHandler onResult, SqlErrorHandler onError) {
    issue({sql, params, std::move(onResult), std::move(onError), std::nullopt});
}

void SqlConnection::issue(Statement statement) {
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

void SqlConnection::executeTransaction(QList<SqlStatement> statements, SqlResultHandler onResult,
                                       SqlErrorHandler onError) {
    issue({{}, {}, std::move(onResult), std::move(onError), std::move(statements)});
}

bool SqlConnection::runTransaction(const QList<SqlStatement>& statements, SqlResult& result,
                                   SqlError& error) {
    if (statements.isEmpty()) return true;
    const auto failure = [&](const QSqlError& e, const QString& where) {
        error = {e.driverText(), where + e.databaseText()};
        return false;
    };
    if (!m_db.transaction()) return failure(m_db.lastError(), QStringLiteral("BEGIN: "));
    // Restores repeat one statement with other values: it is prepared once.
    QSqlQuery query(m_db);
    QString prepared;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const SqlStatement& statement = statements[i];
        bool ok = true;
        if (statement.sql != prepared) {
            prepared.clear();
            ok = query.prepare(statement.sql);
            if (ok) prepared = statement.sql;
        }
        if (ok) {
            for (qsizetype v = 0; v < statement.params.size(); ++v)
                query.bindValue(int(v), statement.params[v]);
            ok = query.exec();
        }
        if (!ok) {
            const QSqlError e = query.lastError();
            query.finish();
            m_db.rollback();
            return failure(
                e, QStringLiteral("statement %1 of %2: ").arg(i + 1).arg(statements.size()));
        }
        result.rowsAffected += query.numRowsAffected();
    }
    query.finish();
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        return failure(e, QStringLiteral("COMMIT: "));
    }
    return true;
}

void SqlConnection::executeUnheld(const QString& sql, SqlResultHandler onResult,
                                  SqlErrorHandler onError) {
    enqueue({sql, {}, std::move(onResult), std::move(onError), std::nullopt});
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

    if (statement.transaction) {
        SqlResult result;
        SqlError error;
        const bool ok = runTransaction(*statement.transaction, result, error);
        scheduleRun();
        if (ok && statement.onResult) statement.onResult(result);
        if (!ok && statement.onError) statement.onError(error);
        emit statementEnded();
        return;
    }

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
