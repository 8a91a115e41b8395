#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

struct sqlite3;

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
using SqlPieceSource = std::function<SqlPiece()>;

using SqlResultHandler = std::function<void(const SqlResult&)>;
using SqlErrorHandler = std::function<void(const SqlError&)>;

// The one asynchronous connection to the local database. Statements carry their
// values as bound parameters only, run one at a time in the order issued, and report
// back later, as events on the UI thread. Until the owner ends the hold (after the
// tables have been created) a statement is held; held statements then run in the
// order issued, before any issued later. If the open fails, every held and later
// statement fails to its own handler.
//
// The open counts as failed, too, when the file opens but cannot be written (a read-only
// file or folder, a full disk): every save would be lost otherwise. While another
// program holds a lock on the file, the open is tried again a few times over a few
// seconds, without blocking the screen, before it gives up.
class SqlConnection : public QObject {
    Q_OBJECT
public:
    enum class OpenMode {
        Create, // read-write; the file is created when missing
        Update  // read-write on an existing file; a missing file fails
    };

    explicit SqlConnection(QObject* parent = nullptr);
    ~SqlConnection() override;

    // How often and how far apart the open is tried while the file is locked.
    static constexpr int OPEN_ATTEMPTS = 6;
    static constexpr int OPEN_RETRY_INTERVAL_MS = 500;

    // Opens asynchronously, once the event loop has had a turn to draw the first
    // screen; reports opened() or failed().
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
    // its turn, BEGIN, then `next` is asked for one piece after the other, over as many
    // turns of the event loop as it takes (each turn some PIECE_TURN_MS long, so the screen
    // keeps drawing), until a piece says it is the last: COMMIT. A failing statement or a
    // piece with an error rolls all of it back. Statements issued meanwhile wait their turn.
    // The COMMIT (a sync of all that was written, then the log's automatic copy into the
    // file, each of them seconds long for a large restore) runs off the UI thread.
    void executeTransactionInPieces(SqlPieceSource next, SqlResultHandler onResult,
                                    SqlErrorHandler onError = {});
    static constexpr int PIECE_TURN_MS = 30;

    // Issues a statement that bypasses the hold (the table creation steps).
    void executeUnheld(const QString& sql, SqlResultHandler onResult, SqlErrorHandler onError);

    // Lets the held statements run, in the order issued.
    void endHold();

    // Copies what the write-ahead log holds into the database file itself, in its turn
    // after the statements issued before it, so that the file alone (a copy of it, a
    // device backup) holds every saved row. Not a statement of the screens: it has no
    // handlers and reports no statementEnded(). Nothing happens before the open. It runs
    // off the UI thread, like a pieced transaction's COMMIT.
    void checkpoint();

    // For the end of the run: waits for a step running off the UI thread, then runs the
    // statements already issued (their handlers too) and a checkpoint now, before
    // returning. Held statements (tables not made yet) and those of a failed open are left.
    void finish();

    // Makes every step run off the UI thread wait this long first, so that tests can see
    // the screen go on meanwhile. 0: no wait.
    static void setStepDelayForTesting(int ms);

    bool isOpen() const { return m_state == State::Open; }
    bool hasFailed() const { return m_state == State::Failed; }
    // Statements waiting, and a checkpoint running off the UI thread (a pieced
    // transaction stays in the queue until its COMMIT has ended).
    int pendingCount() const {
        return static_cast<int>(m_held.size() + m_queue.size()) +
               (m_stepRunning && !m_openPieces ? 1 : 0);
    }

signals:
    void opened();
    void failed(const SqlError& error);
    // A statement has ended and its handler has run (whichever of the two it was).
    void statementEnded();

private:
    enum class State { Closed, Opening, Open, Failed };
    struct Statement {
        QString sql;
        QVariantList params;
        SqlResultHandler onResult;
        SqlErrorHandler onError;
        std::optional<QList<SqlStatement>> transaction; // set: sql and params are unused
        bool checkpoint = false;    // set: the log is copied into the file, nothing else
        SqlPieceSource pieces = {}; // set: written a piece at a time
    };

    struct OpenFailure {
        SqlError error;
        bool locked = false; // another program holds a lock; worth trying again
    };

    void attemptOpen();
    std::optional<OpenFailure> openAndProbe();
    void keepEverySave();
    void issue(Statement statement); // held, queued, or failed at once
    void enqueue(Statement statement);
    void scheduleRun();
    void runNext();
    // Runs a transaction's statements; false, with the error, after a rollback.
    bool runTransaction(const QList<SqlStatement>& statements, SqlResult& result, SqlError& error);
    void runCheckpoint();
    void failAll(std::deque<Statement>& statements);
    // Runs the front statement's pieces for one turn; it stays at the front until done.
    void runPieces();

    // A long step on the raw connection (a COMMIT, a checkpoint): its outcome.
    struct StepOutcome {
        bool ok = true;
        QString error;     // the database's own message when not ok
        bool busy = false; // a checkpoint that could not copy everything
    };
    using StepWork = std::function<StepOutcome(sqlite3*)>;
    // Runs `work` on a thread of its own and then `done` here, on the UI thread. The
    // connection is the step's alone meanwhile: runNext() starts nothing until `done` has
    // run. After finish() began, and where the library cannot be used from another
    // thread, both run at once instead.
    void runStep(StepWork work, std::function<void(const StepOutcome&)> done);
    // On the UI thread: waits for a running step's thread to end, then runs its `done`.
    void endStep();
    sqlite3* rawHandle() const;

    std::thread m_stepThread;
    bool m_stepRunning = false;
    int m_stepNumber = 0; // a report of a step that finish() ended already is dropped
    bool m_finishing = false;
    StepOutcome m_stepOutcome; // written by the step's thread before it reports back
    std::function<void(const StepOutcome&)> m_stepDone;

    struct OpenPieces {
        QSqlQuery query;
        QString prepared;
        SqlResult result;
        int statements = 0;
    };
    std::optional<OpenPieces> m_openPieces;

    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_file;
    OpenMode m_mode = OpenMode::Update;
    int m_attemptsLeft = 0;
    State m_state = State::Closed;
    bool m_holding = true;
    bool m_runScheduled = false;
    std::deque<Statement> m_held;
    std::deque<Statement> m_queue;
    SqlError m_openError;
};
