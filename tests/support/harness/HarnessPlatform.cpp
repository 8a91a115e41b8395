// The part of the harness that needs no screen: the storage folder, the log, the stand-in,
// waits and the database file. Platform tests link only this part and the platform library.
#include "Harness.h"

#include "platform/Endpoints.h"
#include "platform/HttpRequest.h"
#include "platform/Storage.h"

#ifdef TARVIK_HAVE_STANDIN
#include "PortalStandIn.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

namespace {
// Lines come from the database thread too.
QMutex logMutex;
// Built on first use, so a line logged early finds the list ready. The callers hold logMutex while
// they use the reference.
QStringList& logLines() {
    static QStringList lines;
    return lines;
}
QtMessageHandler previousHandler = nullptr;
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        // The inner block frees the lock before the earlier handler runs: QMutex is not recursive,
        // so a handler that logged in turn would deadlock here.
        QMutexLocker lock(&logMutex);
        logLines().append(message);
    }
    if (qEnvironmentVariableIsSet("TARVIK_TEST_VERBOSE") && previousHandler)
        previousHandler(type, context, message);
}
} // namespace

Harness::Harness() : Harness(QString()) {}

Harness::Harness(const QString& storageFolder) : m_storage(storageFolder) {
    // The temporary folder belongs to m_dir and goes with the harness; a folder given by the
    // caller leaves m_dir empty and stays on disk.
    if (m_storage.isEmpty()) m_storage = m_dir.emplace().path();
    Storage::setDirectory(m_storage);
    Endpoints::instance().reload();
    // Nothing may leave this machine: until a test asks for the stand-in, every
    // endpoint points at a closed local port.
    Endpoints::instance().setAll(QUrl(QStringLiteral("http://127.0.0.1:9")));
    // Once per process: a second install would return captureLog itself as the previous handler,
    // and verbose output would then call itself without end.
    static bool installed = false;
    if (!installed) {
        previousHandler = qInstallMessageHandler(captureLog);
        installed = true;
    }
    clearLog();
}

Harness::~Harness() {
    stop();
    HttpRequest::setTimeoutForTesting(0);
#ifdef TARVIK_HAVE_STANDIN
    delete m_portal;
#endif
}

void Harness::stop() {
    if (!m_app) return;
    m_app.reset();
    m_positions = nullptr;
    // processEvents() alone does not run deleteLater() deletions posted outside a running event
    // loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

PortalStandIn* Harness::portal() {
#ifdef TARVIK_HAVE_STANDIN
    if (!m_portal) {
        m_portal = new PortalStandIn;
        m_portal->listen(0);
        Endpoints::instance().setAll(m_portal->baseUrl());
    }
    return m_portal;
#else
    return nullptr;
#endif
}

bool Harness::waitFor(const std::function<bool()>& condition, int ms) {
    return QTest::qWaitFor(condition, ms);
}

void Harness::settle(int ms) {
    QTest::qWait(ms);
    QCoreApplication::processEvents();
}

void Harness::setRequestTimeout(int ms) {
    HttpRequest::setTimeoutForTesting(ms);
}

QList<QVariantMap> Harness::query(const QString& sql, const QVariantList& params) {
    return run(sql, params, nullptr);
}

bool Harness::exec(const QString& sql, const QVariantList& params) {
    bool done = false;
    run(sql, params, &done);
    return done;
}

QList<QVariantMap> Harness::run(const QString& sql, const QVariantList& params, bool* done) {
    QList<QVariantMap> rows;
    // A fresh name per call keeps addDatabase() from replacing a connection that is still in use.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(m_storage).filePath(QStringLiteral("Tarvik.db")));
        // When the open fails, done is left untouched, so exec() returns its initial false and
        // query() an empty list, just as for no rows.
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : params)
                q.addBindValue(v);
            const bool ran = q.exec();
            if (done) *done = ran;
            if (ran) {
                while (q.next()) {
                    QVariantMap row;
                    const QSqlRecord r = q.record();
                    // Values are keyed by column name: for "SELECT a.name, b.name" both columns
                    // are called name and the later one wins.
                    for (int i = 0; i < r.count(); ++i)
                        row.insert(r.fieldName(i), r.value(i));
                    rows.append(row);
                }
            }
        }
        db.close();
    }
    // The block above has ended, so no QSqlDatabase or QSqlQuery still holds the connection;
    // removing it earlier would make Qt warn that it is in use.
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QList<QVariantMap> Harness::tableRows(const QString& table) {
    // A table name cannot be a bound value, so it is put into the text.
    return query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
}

QStringList Harness::log() const {
    QMutexLocker lock(&logMutex);
    // Returns a copy made under the lock, so lines logged later do not change it.
    return logLines();
}

void Harness::clearLog() {
    QMutexLocker lock(&logMutex);
    logLines().clear();
}
