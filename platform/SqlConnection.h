#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QVariantMap>
#include <QWaitCondition>
#include <deque>
#include <functional>
#include <optional>

struct SqlError {
    QString message;
    QString details;
};

// The result of one statement. A query that matched nothing has no row list at all
// (rows is empty), which screens test for.
struct SqlResult {
    std::optional<QList<QVariantMap>> rows;
    QVariant lastInsertId;
    int rowsAffected = 0;
};

// One statement of a transaction: its SQL text and its bound values.
struct SqlStatement {
    QString sql;
    QVariantList params;
};

// The next piece of a transaction written a piece at a time: its statements, whether it
// is the last, or why the writing cannot go on (the transaction is rolled back).
struct SqlPiece {
    QList<SqlStatement> statements;
    bool last = false;
    std::optional<SqlError> error;
};
// Asked on the database thread, one piece after the other: it may touch only what it
// owns (a file it opens there itself), never the screens' objects.
using SqlPieceSource = std::function<SqlPiece()>;

using SqlResultHandler = std::function<void(const SqlResult&)>;
using SqlErrorHandler = std::function<void(const SqlError&)>;

class SqlWorker;

// The one asynchronous connection to the local database. It lives on a thread of its own,
// which opens, uses, checkpoints and closes it; the UI thread never waits for the disk.
// Statements carry their values as bound parameters only, run one at a time in the order
// issued, and report back later, as events on the UI thread, in the same order. Until the
// owner ends the hold (after the tables have been created) a statement is held; held
// statements then run in the order issued, before any issued later. If the open fails,
// every held and later statement fails to its own handler.
//
// The open counts as failed, too, when the file opens but cannot be written (a read-only
// file or folder, a full disk): every save would be lost otherwise. While another
// program holds a lock on the file, the open is tried again a few times over a few
// seconds before it gives up.
class SqlConnection : public QObject {
    Q_OBJECT
public:
    enum class OpenMode {
        Create, // read-write; the file is created when missing
        Update  // read-write on an existing file; a missing file fails
    };

    explicit SqlConnection(QObject* parent = nullptr);
    // Waits for the statement under way, then closes the connection on its thread.
    ~SqlConnection() override;

    // How often and how far apart the open is tried while the file is locked.
    static constexpr int OPEN_ATTEMPTS = 6;
    static constexpr int OPEN_RETRY_INTERVAL_MS = 500;
    // A result of at least this many rows gives its memory back once delivered.
    static constexpr qsizetype MANY_ROWS = 1000;

    // Opens asynchronously on the database thread, an existing file at once, a new one
    // once the event loop has had a turn to draw the first screen; reports opened() or
    // failed().
    void open(const QString& file, OpenMode mode);

    // Opens every file read-only, as a write-protected file would be: lets tests that
    // run as root, whom file modes do not stop, see an unwritable database.
    static void setReadOnlyForTesting(bool readOnly);

    // Issues a statement of the app's screens. Returns at once.
    void execute(const QString& sql, const QVariantList& params, SqlResultHandler onResult,
                 SqlErrorHandler onError = {});
    void execute(const QString& sql, SqlResultHandler onResult, SqlErrorHandler onError = {}) {
        execute(sql, {}, std::move(onResult), std::move(onError));
    }

    // Issues statements that stand or fall together: in their turn (held and ordered like
    // any statement) they run as one transaction, BEGIN, each statement in order, COMMIT.
    // The first one that fails ends it: ROLLBACK leaves the tables as they were, and
    // onError gets that failure with "statement k of n" in front of its details.
    // Otherwise onResult runs once, after the COMMIT, with rowsAffected summed. No
    // statement: nothing runs and onResult comes all the same.
    void executeTransaction(QList<SqlStatement> statements, SqlResultHandler onResult,
                            SqlErrorHandler onError = {});

    // Like executeTransaction, for more statements than memory should hold at once: in
    // its turn, BEGIN, then the database thread asks `next` for one piece after the other
    // until a piece says it is the last: COMMIT. A failing statement or a piece with an
    // error rolls all of it back. Statements issued meanwhile wait their turn.
    void executeTransactionInPieces(SqlPieceSource next, SqlResultHandler onResult,
                                    SqlErrorHandler onError = {});

    // Issues a statement that bypasses the hold (the table creation steps).
    void executeUnheld(const QString& sql, SqlResultHandler onResult, SqlErrorHandler onError);

    // Lets the held statements run, in the order issued.
    void endHold();

    // Copies what the write-ahead log holds into the database file itself, in its turn
    // after the statements issued before it, so that the file alone (a copy of it, a
    // device backup) holds every saved row. Not a statement of the screens: it has no
    // handlers and reports no statementEnded(). Nothing happens before the open.
    void checkpoint();

    // For the end of the run: waits for the statements already issued and delivers their
    // outcomes (a handler may issue more: those too), then for a checkpoint, before
    // returning. Held statements (tables not made yet) and those of a failed open are left.
    void finish();

    // Makes each COMMIT of a transaction written in pieces and each checkpoint wait this
    // long first, so that tests can see the screen go on meanwhile. 0: no wait.
    static void setStepDelayForTesting(int ms);

    bool isOpen() const { return m_state == State::Open; }
    bool hasFailed() const { return m_state == State::Failed; }
    // Statements held or issued whose outcome has not been delivered yet, and checkpoints
    // under way.
    int pendingCount() const { return static_cast<int>(m_held.size() + m_issued.size()); }

signals:
    void opened();
    void failed(const SqlError& error);
    // A statement has ended and its handler has run (whichever of the two it was).
    void statementEnded();

private:
    friend class SqlWorker;
    enum class State { Closed, Opening, Open, Failed };

    // What the database thread runs: a statement, a transaction, pieces or a checkpoint.
    struct Job {
        QString sql;
        QVariantList params;
        std::optional<QList<SqlStatement>> transaction = {}; // set: sql and params unused
        SqlPieceSource pieces = {};                          // set: written a piece at a time
        bool checkpoint = false; // set: the log is copied into the file, nothing else
    };
    // What stays here until the job's outcome comes back.
    struct Handlers {
        SqlResultHandler onResult;
        SqlErrorHandler onError;
        bool reports = true; // emits statementEnded()
    };
    // What the database thread sends back, in the order of its jobs.
    struct Outcome {
        enum class Kind { Opened, OpenFailed, Ended } kind = Kind::Ended;
        SqlResult result;
        std::optional<SqlError> error;
    };

    void issue(Job job, Handlers handlers); // held, sent, or failed at once
    void send(Job job, Handlers handlers);
    void failLater(Handlers handlers);
    // Called from the database thread.
    void report(Outcome outcome);
    // Delivers the oldest outcome that came back, if any.
    void deliverNext();

    SqlWorker* m_worker;
    QThread* m_thread;
    State m_state = State::Closed;
    bool m_holding = true;
    std::deque<std::pair<Job, Handlers>> m_held;
    std::deque<Handlers> m_issued; // sent to the database thread, outcome not delivered
    SqlError m_openError;

    QMutex m_mutex; // guards m_outcomes
    QWaitCondition m_arrived;
    std::deque<Outcome> m_outcomes;
};
