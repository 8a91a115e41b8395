#include "platform/SqlConnection.h"

#include "platform/Device.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <atomic>

namespace {

std::atomic<bool>& readOnlyForTesting() {
    static std::atomic<bool> readOnly = false;
    return readOnly;
}

std::atomic<int>& stepDelayForTesting() {
    static std::atomic<int> ms = 0;
    return ms;
}

void slowStepForTesting() {
    if (const int delay = stepDelayForTesting()) QThread::msleep(delay);
}

// SQLITE_BUSY and SQLITE_LOCKED, with or without their extended codes.
bool isLockError(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xFF) == 5 || (code & 0xFF) == 6);
}

// How long one probe waits for another program's lock before the open is tried again.
constexpr int PROBE_BUSY_TIMEOUT_MS = 100;

} // namespace

// The database thread's side: the connection itself and the jobs not run yet. Everything
// here runs on that thread; outcomes go back through SqlConnection::report().
class SqlWorker : public QObject {
public:
    using Job = SqlConnection::Job;
    using Outcome = SqlConnection::Outcome;

    explicit SqlWorker(SqlConnection* connection) : m_connection(connection) {}

    void open(const QString& file, SqlConnection::OpenMode mode);
    void add(Job job);
    void close();

private:
    enum class State { Closed, Opening, Open, Failed };
    struct OpenFailure {
        SqlError error;
        bool locked = false; // another program holds a lock; worth trying again
    };

    void attemptOpen();
    std::optional<OpenFailure> openAndProbe();
    void keepEverySave();
    // Runs the jobs waiting while the connection is open, or fails them after a failed open.
    void runJobs();
    Outcome run(const Job& job);
    bool query(const Job& job, SqlResult& result, SqlError& error);
    // BEGIN, the statements of every piece `next` gives, COMMIT; false, with the error,
    // after a rollback. `total` (unknown: -1) goes into a failed statement's details.
    bool write(const SqlPieceSource& next, qsizetype total, bool slowed, SqlResult& result,
               SqlError& error);
    void checkpoint();

    SqlConnection* m_connection;
    const QString m_connectionName = QUuid::createUuid().toString();
    QSqlDatabase m_db;
    QString m_file;
    SqlConnection::OpenMode m_mode = SqlConnection::OpenMode::Update;
    int m_attemptsLeft = 0;
    State m_state = State::Closed;
    std::deque<Job> m_jobs;
    SqlError m_openError;
};

void SqlWorker::open(const QString& file, SqlConnection::OpenMode mode) {
    m_state = State::Opening;
    m_file = file;
    m_mode = mode;
    m_attemptsLeft = SqlConnection::OPEN_ATTEMPTS;
    attemptOpen();
}

void SqlWorker::attemptOpen() {
    if (m_state != State::Opening) return; // closed meanwhile
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        const QString path = QFileInfo(m_file).absoluteFilePath();
        if (m_mode == SqlConnection::OpenMode::Update || readOnlyForTesting()) {
            // The URI form with mode=rw opens an existing file and never creates one
            // (mode=ro stands in for a write-protected file in tests).
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            m_db.setDatabaseName(
                QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                (readOnlyForTesting() ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        } else {
            m_db.setDatabaseName(path);
        }
    }
    --m_attemptsLeft;
    const std::optional<OpenFailure> failure = openAndProbe();
    if (!failure) {
        keepEverySave();
        m_state = State::Open;
        m_connection->report({Outcome::Kind::Opened, {}, {}});
        runJobs();
        return;
    }
    m_db.close();
    if (failure->locked && m_attemptsLeft > 0) {
        qCDebug(lcSql).noquote() << "The database is locked by another program; trying again";
        QTimer::singleShot(SqlConnection::OPEN_RETRY_INTERVAL_MS, this, [this] { attemptOpen(); });
        return;
    }
    m_openError = failure->error;
    if (failure->locked)
        m_openError.message = QStringLiteral("The database is locked by another program");
    m_state = State::Failed;
    m_connection->report({Outcome::Kind::OpenFailed, {}, m_openError});
    runJobs();
}

std::optional<SqlWorker::OpenFailure> SqlWorker::openAndProbe() {
    if (!m_db.open())
        return OpenFailure{{m_db.lastError().driverText(), m_db.lastError().databaseText()}};
    QSqlQuery query(m_db);
    const auto failure = [&query](const QString& message) {
        const QSqlError error = query.lastError();
        return OpenFailure{{message.isEmpty() ? error.driverText() : message, error.databaseText()},
                           isLockError(error)};
    };
    // Another program's lock must not freeze the screen: wait only briefly here and try
    // again later. Statements of the run keep the driver's own wait.
    int busyTimeout = -1;
    if (query.exec(QStringLiteral("PRAGMA busy_timeout")) && query.next())
        busyTimeout = query.value(0).toInt();
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(PROBE_BUSY_TIMEOUT_MS));

    // A file that is not a database fails here rather than at the first statement.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) return failure({});
    query.finish();

    // A file that opens but cannot be written (read-only file or folder, full disk)
    // would lose every save: write its header once with the value it already holds, so
    // no row changes. The write is committed, because a write-ahead log writes nothing
    // before the commit.
    int userVersion = 0;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        userVersion = query.value(0).toInt();
    query.finish();
    const QString cannotWrite = QStringLiteral("The database cannot be written");
    // The probe rewrites the header with the bytes it holds: no row can be lost with it,
    // so it need not wait for the disk (an fsync costs a start more than all else it reads).
    // A log that holds nothing else afterwards is emptied at once, also without a sync, so
    // that no later checkpoint has to copy and sync it.
    const bool logWasEmpty = QFileInfo(m_file + QStringLiteral("-wal")).size() == 0;
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    const auto restoreSync = qScopeGuard([&query] {
        query.finish();
        query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    });
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(isLockError(query.lastError()) ? QString() : cannotWrite);
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion))) {
        const OpenFailure written = failure(cannotWrite);
        query.exec(QStringLiteral("ROLLBACK"));
        return written;
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const OpenFailure written = failure(cannotWrite);
        query.exec(QStringLiteral("ROLLBACK"));
        return written;
    }
    // The log's header and one frame (its header and the page): the probe's page alone.
    qint64 pageSize = 0;
    if (query.exec(QStringLiteral("PRAGMA page_size")) && query.next())
        pageSize = query.value(0).toLongLong();
    query.finish();
    if (logWasEmpty && pageSize > 0 &&
        QFileInfo(m_file + QStringLiteral("-wal")).size() == 32 + 24 + pageSize)
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (busyTimeout >= 0) query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout));
    return std::nullopt;
}

// A statement that reports success is on the disk: full sync, so that a phone that
// ends the app or loses power keeps every save it reported. The write-ahead log keeps
// that promise with one sync per commit instead of several (a round save takes about
// half the time of the rollback journal's). A file that refuses either stays usable.
void SqlWorker::keepEverySave() {
    QSqlQuery pragma(m_db);
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        if (!pragma.exec(QString::fromLatin1(sql)))
            qCDebug(lcSql).noquote() << sql << "failed:" << pragma.lastError().databaseText();
}

void SqlWorker::add(Job job) {
    m_jobs.push_back(std::move(job));
    runJobs();
}

void SqlWorker::runJobs() {
    while (!m_jobs.empty() && (m_state == State::Open || m_state == State::Failed)) {
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_connection->report(
            m_state == State::Open ? run(job) : Outcome{Outcome::Kind::Ended, {}, m_openError});
    }
}

void SqlWorker::close() {
    m_state = State::Closed;
    m_jobs.clear();
    if (!m_db.isValid()) return;
    m_db.close(); // an unfinished transaction is rolled back with it
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

SqlConnection::Outcome SqlWorker::run(const Job& job) {
    Outcome outcome;
    SqlError error;
    bool ok = true;
    if (job.checkpoint) {
        checkpoint();
    } else if (job.pieces) {
        ok = write(job.pieces, -1, true, outcome.result, error);
    } else if (job.transaction) {
        const QList<SqlStatement>& statements = *job.transaction;
        if (!statements.isEmpty())
            ok = write(
                [&statements] {
                    return SqlPiece{statements, true, {}};
                },
                statements.size(), false, outcome.result, error);
    } else {
        ok = query(job, outcome.result, error);
    }
    if (!ok) outcome.error = error;
    return outcome;
}

bool SqlWorker::query(const Job& job, SqlResult& result, SqlError& error) {
    QSqlQuery query(m_db);
    // The rows are read once, in order: the driver need not keep a copy of each.
    query.setForwardOnly(true);
    bool ok = query.prepare(job.sql);
    if (ok) {
        for (const QVariant& value : job.params)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        error = {query.lastError().driverText(), query.lastError().databaseText()};
        return false;
    }
    if (query.isSelect()) {
        QList<QVariantMap> rows;
        // Every row shares one copy of each column name.
        const QSqlRecord columns = query.record();
        QStringList names;
        for (int i = 0; i < columns.count(); ++i)
            names.append(columns.fieldName(i));
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < names.size(); ++i)
                row.insert(names.at(i), query.value(i));
            rows.append(std::move(row));
        }
        if (!rows.isEmpty()) result.rows = std::move(rows);
    }
    result.lastInsertId = query.lastInsertId();
    result.rowsAffected = query.numRowsAffected();
    return true;
}

bool SqlWorker::write(const SqlPieceSource& next, qsizetype total, bool slowed, SqlResult& result,
                      SqlError& error) {
    const auto failure = [&](const QSqlError& e, const QString& where) {
        error = {e.driverText(), where + e.databaseText()};
        return false;
    };
    if (!m_db.transaction()) return failure(m_db.lastError(), QStringLiteral("BEGIN: "));
    // Restores repeat one statement with other values: it is prepared once.
    QSqlQuery query(m_db);
    QString prepared;
    qsizetype done = 0;
    for (bool last = false; !last;) {
        const SqlPiece piece = next();
        if (piece.error) {
            query.finish();
            m_db.rollback();
            error = *piece.error;
            return false;
        }
        for (const SqlStatement& statement : piece.statements) {
            ++done;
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
                    e, total < 0 ? QStringLiteral("statement %1: ").arg(done)
                                 : QStringLiteral("statement %1 of %2: ").arg(done).arg(total));
            }
            result.rowsAffected += query.numRowsAffected();
        }
        last = piece.last;
    }
    query.finish();
    if (slowed) slowStepForTesting();
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback(); // a COMMIT refused as busy leaves the transaction open
        return failure(e, QStringLiteral("COMMIT: "));
    }
    return true;
}

// TRUNCATE also empties the log file, so that it does not stay at its largest size.
// A checkpoint that cannot finish (another reader, a full disk) loses nothing: the log
// keeps the rows and the next checkpoint tries again.
void SqlWorker::checkpoint() {
    slowStepForTesting();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        qCDebug(lcSql).noquote() << "Checkpoint failed:" << query.lastError().databaseText();
    else if (query.next() && query.value(0).toInt() != 0)
        qCDebug(lcSql).noquote() << "Checkpoint not complete: the database is busy";
}

SqlConnection::SqlConnection(QObject* parent)
    : QObject(parent), m_worker(new SqlWorker(this)), m_thread(new QThread(this)) {
    m_thread->setObjectName(QStringLiteral("database"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

SqlConnection::~SqlConnection() {
    // After the jobs sent before it: the connection is closed on its own thread.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        worker->close();
        QThread::currentThread()->quit();
    });
    m_thread->wait();
    delete m_worker;
}

void SqlConnection::setReadOnlyForTesting(bool readOnly) {
    readOnlyForTesting() = readOnly;
}

void SqlConnection::setStepDelayForTesting(int ms) {
    stepDelayForTesting() = ms;
}

void SqlConnection::open(const QString& file, OpenMode mode) {
    m_state = State::Opening;
    const auto start = [worker = m_worker, file, mode] {
        QMetaObject::invokeMethod(worker, [worker, file, mode] { worker->open(file, mode); });
    };
    // An existing file holds what the first screen shows: the database thread opens it
    // while the screen is being built. A new one has nothing to show; it is made once the
    // first screen's paint, asked for on the first turn of the event loop, is done.
    // Statements are held until the tables exist anyway.
    if (mode == OpenMode::Update) {
        start();
        return;
    }
    QTimer::singleShot(0, this, [this, start] { QTimer::singleShot(0, this, start); });
}

void SqlConnection::execute(const QString& sql, const QVariantList& params,
                            SqlResultHandler onResult, SqlErrorHandler onError) {
    issue({sql, params}, {std::move(onResult), std::move(onError)});
}

void SqlConnection::executeTransaction(QList<SqlStatement> statements, SqlResultHandler onResult,
                                       SqlErrorHandler onError) {
    issue({{}, {}, std::move(statements)}, {std::move(onResult), std::move(onError)});
}

void SqlConnection::executeTransactionInPieces(SqlPieceSource next, SqlResultHandler onResult,
                                               SqlErrorHandler onError) {
    issue({{}, {}, std::nullopt, std::move(next)}, {std::move(onResult), std::move(onError)});
}

void SqlConnection::executeUnheld(const QString& sql, SqlResultHandler onResult,
                                  SqlErrorHandler onError) {
    Handlers handlers{std::move(onResult), std::move(onError)};
    if (m_state == State::Failed)
        failLater(std::move(handlers));
    else
        send({sql, {}}, std::move(handlers));
}

void SqlConnection::issue(Job job, Handlers handlers) {
    if (m_state == State::Failed)
        failLater(std::move(handlers));
    else if (m_holding)
        m_held.emplace_back(std::move(job), std::move(handlers));
    else
        send(std::move(job), std::move(handlers));
}

void SqlConnection::send(Job job, Handlers handlers) {
    m_issued.push_back(std::move(handlers));
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, job = std::move(job)]() mutable {
        worker->add(std::move(job));
    });
}

// Reported on a later turn, like every other outcome.
void SqlConnection::failLater(Handlers handlers) {
    QTimer::singleShot(0, this, [this, handler = std::move(handlers.onError)] {
        if (handler) handler(m_openError);
        emit statementEnded();
    });
}

void SqlConnection::endHold() {
    if (!m_holding) return;
    m_holding = false;
    for (auto& [job, handlers] : m_held)
        send(std::move(job), std::move(handlers));
    m_held.clear();
}

void SqlConnection::checkpoint() {
    if (m_state != State::Open) return;
    Job job;
    job.checkpoint = true;
    send(std::move(job), {{}, {}, false});
}

void SqlConnection::report(Outcome outcome) {
    {
        QMutexLocker lock(&m_mutex);
        m_outcomes.push_back(std::move(outcome));
    }
    m_arrived.wakeAll();
    QMetaObject::invokeMethod(this, &SqlConnection::deliverNext, Qt::QueuedConnection);
}

void SqlConnection::deliverNext() {
    Outcome outcome;
    {
        QMutexLocker lock(&m_mutex);
        if (m_outcomes.empty()) return; // finish() delivered it already
        outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
    }
    switch (outcome.kind) {
    case Outcome::Kind::Opened:
        m_state = State::Open;
        emit opened();
        return;
    case Outcome::Kind::OpenFailed:
        m_state = State::Failed;
        m_openError = *outcome.error;
        emit failed(m_openError);
        for (auto& held : m_held)
            failLater(std::move(held.second));
        m_held.clear();
        return;
    case Outcome::Kind::Ended:
        break;
    }
    const Handlers handlers = std::move(m_issued.front());
    m_issued.pop_front();
    if (outcome.error && handlers.onError) handlers.onError(*outcome.error);
    if (!outcome.error && handlers.onResult) handlers.onResult(outcome.result);
    // The rows were built in the database thread's heap: freed here, their memory would
    // stay there, out of reach of what this thread allocates next (the list of them), so
    // a large result gives it back at once.
    if (outcome.result.rows && outcome.result.rows->size() >= MANY_ROWS) {
        outcome.result.rows.reset();
        Device::releaseFreedMemory();
    }
    if (handlers.reports) emit statementEnded();
}

void SqlConnection::finish() {
    if (m_state != State::Open) return;
    const auto deliverAll = [this] {
        while (!m_issued.empty()) {
            {
                QMutexLocker lock(&m_mutex);
                while (m_outcomes.empty())
                    m_arrived.wait(&m_mutex);
            }
            deliverNext();
        }
    };
    deliverAll(); // a handler may issue more (a storing chain): those run too
    checkpoint();
    deliverAll();
}
