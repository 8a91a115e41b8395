#include "platform/SqlConnection.h"

#include <QElapsedTimer>

#include "platform/Log.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <sqlite3.h>

SqlConnection::SqlConnection(QObject* parent)
    : QObject(parent), m_connectionName(QUuid::createUuid().toString()) {}

SqlConnection::~SqlConnection() {
    if (m_stepThread.joinable()) m_stepThread.join(); // the file is the step's until it ends
    m_openPieces.reset(); // an unfinished one is rolled back with the close
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

namespace {

bool& readOnlyForTesting() {
    static bool readOnly = false;
    return readOnly;
}

std::atomic<int>& stepDelayForTesting() {
    static std::atomic<int> ms = 0;
    return ms;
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

void SqlConnection::setReadOnlyForTesting(bool readOnly) {
    readOnlyForTesting() = readOnly;
}

void SqlConnection::setStepDelayForTesting(int ms) {
    stepDelayForTesting() = ms;
}

void SqlConnection::open(const QString& file, OpenMode mode) {
    m_state = State::Opening;
    m_file = file;
    m_mode = mode;
    m_attemptsLeft = OPEN_ATTEMPTS;
    // The first turn of the event loop asks for the first screen's paint; waiting one
    // more turn lets it be drawn before the driver is loaded and the file is read.
    // Statements are held until the tables exist anyway.
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { attemptOpen(); }); });
}

void SqlConnection::attemptOpen() {
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        const QString path = QFileInfo(m_file).absoluteFilePath();
        if (m_mode == OpenMode::Update || readOnlyForTesting()) {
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
        emit opened();
        scheduleRun();
        return;
    }
    m_db.close();
    if (failure->locked && m_attemptsLeft > 0) {
        qCDebug(lcSql).noquote() << "The database is locked by another program; trying again";
        QTimer::singleShot(OPEN_RETRY_INTERVAL_MS, this, [this] { attemptOpen(); });
        return;
    }
    m_openError = failure->error;
    if (failure->locked)
        m_openError.message = QStringLiteral("The database is locked by another program");
    m_state = State::Failed;
    emit failed(m_openError);
    failAll(m_held);
    failAll(m_queue);
}

std::optional<SqlConnection::OpenFailure> SqlConnection::openAndProbe() {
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
void SqlConnection::keepEverySave() {
    QSqlQuery pragma(m_db);
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        if (!pragma.exec(QString::fromLatin1(sql)))
            qCDebug(lcSql).noquote() << sql << "failed:" << pragma.lastError().databaseText();
}

void SqlConnection::execute(const QString& sql, const QVariantList& params,
                            SqlResultHandler onResult, SqlErrorHandler onError) {
    issue({sql, params, std::move(onResult), std::move(onError), std::nullopt, false});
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
    issue({{}, {}, std::move(onResult), std::move(onError), std::move(statements), false});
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

void SqlConnection::executeTransactionInPieces(SqlPieceSource next, SqlResultHandler onResult,
                                               SqlErrorHandler onError) {
    Statement statement{{}, {}, std::move(onResult), std::move(onError), std::nullopt};
    statement.pieces = std::move(next);
    issue(std::move(statement));
}

void SqlConnection::runPieces() {
    const auto end = [this](const std::optional<SqlError>& error) {
        Statement statement = std::move(m_queue.front());
        m_queue.pop_front();
        const SqlResult result = m_openPieces ? m_openPieces->result : SqlResult();
        m_openPieces.reset();
        scheduleRun();
        if (!error && statement.onResult) statement.onResult(result);
        if (error && statement.onError) statement.onError(*error);
        emit statementEnded();
    };
    const auto failed = [&](const QSqlError& e, const QString& where) {
        if (m_openPieces) m_openPieces->query.finish();
        m_db.rollback();
        end(SqlError{e.driverText(), where + e.databaseText()});
    };
    if (!m_openPieces) {
        if (!m_db.transaction()) {
            end(SqlError{m_db.lastError().driverText(),
                         QStringLiteral("BEGIN: ") + m_db.lastError().databaseText()});
            return;
        }
        m_openPieces.emplace(OpenPieces{QSqlQuery(m_db), {}, {}, 0});
    }
    OpenPieces& open = *m_openPieces;
    QElapsedTimer turn;
    turn.start();
    do {
        const SqlPiece piece = m_queue.front().pieces();
        if (piece.error) {
            open.query.finish();
            m_db.rollback();
            end(piece.error);
            return;
        }
        for (const SqlStatement& statement : piece.statements) {
            ++open.statements;
            bool ok = true;
            if (statement.sql != open.prepared) {
                open.prepared.clear();
                ok = open.query.prepare(statement.sql);
                if (ok) open.prepared = statement.sql;
            }
            if (ok) {
                for (qsizetype v = 0; v < statement.params.size(); ++v)
                    open.query.bindValue(int(v), statement.params[v]);
                ok = open.query.exec();
            }
            if (!ok) {
                failed(open.query.lastError(),
                       QStringLiteral("statement %1: ").arg(open.statements));
                return;
            }
            open.result.rowsAffected += open.query.numRowsAffected();
        }
        if (piece.last) {
            open.query.finish();
            runStep(
                [](sqlite3* db) {
                    char* message = nullptr;
                    StepOutcome outcome;
                    outcome.ok =
                        sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message) == SQLITE_OK;
                    if (!outcome.ok)
                        outcome.error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
                    sqlite3_free(message);
                    return outcome;
                },
                [this, end](const StepOutcome& outcome) {
                    if (outcome.ok) {
                        end(std::nullopt);
                        return;
                    }
                    m_db.rollback(); // a COMMIT refused as busy leaves the transaction open
                    end(SqlError{QStringLiteral("Unable to commit transaction"),
                                 QStringLiteral("COMMIT: ") + outcome.error});
                });
            return;
        }
    } while (turn.elapsed() < PIECE_TURN_MS);
    scheduleRun(); // the next turn goes on with it
}

void SqlConnection::executeUnheld(const QString& sql, SqlResultHandler onResult,
                                  SqlErrorHandler onError) {
    enqueue({sql, {}, std::move(onResult), std::move(onError), std::nullopt, false});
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

void SqlConnection::checkpoint() {
    if (m_state != State::Open) return;
    Statement statement;
    statement.checkpoint = true;
    enqueue(std::move(statement));
}

// TRUNCATE also empties the log file, so that it does not stay at its largest size.
// A checkpoint that cannot finish (another reader, a full disk) loses nothing: the log
// keeps the rows and the next checkpoint tries again.
void SqlConnection::runCheckpoint() {
    runStep(
        [](sqlite3* db) {
            StepOutcome outcome;
            const int code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                       nullptr, nullptr);
            outcome.busy = code == SQLITE_BUSY;
            outcome.ok = code == SQLITE_OK || outcome.busy;
            if (!outcome.ok) outcome.error = QString::fromUtf8(sqlite3_errmsg(db));
            return outcome;
        },
        [this](const StepOutcome& outcome) {
            if (!outcome.ok)
                qCDebug(lcSql).noquote() << "Checkpoint failed:" << outcome.error;
            else if (outcome.busy)
                qCDebug(lcSql).noquote() << "Checkpoint not complete: the database is busy";
            scheduleRun();
        });
}

sqlite3* SqlConnection::rawHandle() const {
    const QVariant handle = m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The step's thread is the only one to use the connection until endStep(): runNext()
// starts nothing meanwhile, and the UI thread reads the outcome only after the thread has
// been joined. A kill during the step is as safe as one during any commit: the log decides.
void SqlConnection::runStep(StepWork work, std::function<void(const StepOutcome&)> done) {
    sqlite3* db = rawHandle();
    if (!db) {
        done({false, QStringLiteral("The database is not open"), false});
        return;
    }
    // Built without its own locking, the library must not see another thread at all.
    static const bool threadsAllowed = sqlite3_threadsafe() != 0;
    const auto slowed = [work = std::move(work)](sqlite3* handle) {
        if (const int delay = stepDelayForTesting())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return work(handle);
    };
    if (m_finishing || !threadsAllowed) {
        done(slowed(db));
        return;
    }
    m_stepRunning = true;
    m_stepDone = std::move(done);
    const int step = ++m_stepNumber;
    m_stepThread = std::thread([this, db, step, slowed] {
        m_stepOutcome = slowed(db);
        QMetaObject::invokeMethod(
            this,
            [this, step] {
                if (step == m_stepNumber) endStep();
            },
            Qt::QueuedConnection);
    });
}

void SqlConnection::endStep() {
    if (!m_stepRunning) return;
    m_stepThread.join();
    m_stepRunning = false;
    const auto done = std::move(m_stepDone);
    m_stepDone = {};
    done(m_stepOutcome);
}

void SqlConnection::finish() {
    if (m_state != State::Open) return;
    // Steps now run on this thread, one after the other, until the end of this call.
    m_finishing = true;
    endStep();
    // A handler may issue more (a storing chain): those run too.
    while (!m_queue.empty())
        runNext();
    runCheckpoint();
    m_finishing = false;
}

void SqlConnection::enqueue(Statement statement) {
    m_queue.push_back(std::move(statement));
    scheduleRun();
}

void SqlConnection::scheduleRun() {
    if (m_runScheduled || m_stepRunning || m_state != State::Open || m_queue.empty()) return;
    m_runScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_runScheduled = false;
        runNext();
    });
}

// Runs the oldest statement and delivers its outcome; the next one runs on a later
// turn of the event loop, so handlers always see results in issue order.
void SqlConnection::runNext() {
    if (m_queue.empty() || m_state != State::Open || m_stepRunning) return;
    if (m_queue.front().pieces) {
        runPieces();
        return;
    }
    Statement statement = std::move(m_queue.front());
    m_queue.pop_front();

    if (statement.checkpoint) {
        runCheckpoint();
        return;
    }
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
    // The rows are read once, in order: the driver need not keep a copy of each.
    query.setForwardOnly(true);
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
