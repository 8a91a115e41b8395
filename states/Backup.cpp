#include "states/Backup.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"

#include <QDate>
#include <QFile>
#include <QTemporaryFile>

using namespace GameConstants;
using BackupTables::Table;

namespace {

constexpr qreal HELP_SCALE = 0.8;
constexpr qreal HELP_SIZE = 64 * HELP_SCALE;
constexpr qreal HELP_X = STAGE_WIDTH - 10 - HELP_SIZE;
constexpr qreal HELP_Y = Chrome::TITLE_BAR_HEIGHT + 6;
// The note stands centred, 590 wide, under the help button: at that width it would
// reach under the help button beside it.
constexpr qreal NOTE_WIDTH = 590;
constexpr qreal NOTE_TOP = HELP_Y + HELP_SIZE + 6;
// The column: the upload, then the recover buttons apart from it and close together.
constexpr qreal BACKUP_Y = 330;
constexpr qreal FIRST_RECOVER_BELOW_BACKUP = 150;
constexpr qreal RECOVER_GAP = 10;
constexpr qreal NOTE_HEIGHT = BACKUP_Y - 4 - NOTE_TOP;
constexpr qreal MARK_X = 30;
constexpr qreal MARK_BELOW_TOP = 10;

// Top to bottom, as the user finds them.
constexpr std::array<Table, 4> RECOVER_ORDER = {Table::Golfbag, Table::Strokes, Table::Rounds,
                                                Table::Players};

QString recoverLabel(Table table) {
    switch (table) {
    case Table::Golfbag:
        return QStringLiteral("Recover Golfbag");
    case Table::Strokes:
        return QStringLiteral("Recover Strokes");
    case Table::Rounds:
        return QStringLiteral("Recover Rounds");
    case Table::Players:
        break;
    }
    return QStringLiteral("Recover Players");
}

// What a failed read of the upload says, table by table.
QString loadFailureLine(Table table) {
    switch (table) {
    case Table::Players:
        return QStringLiteral("Error loading players from database");
    case Table::Golfbag:
        return QStringLiteral("Error loading Golfbag from database");
    case Table::Strokes:
        return QStringLiteral("Error loading tacked shots from database");
    case Table::Rounds:
        break;
    }
    return QStringLiteral("Error loading rounds from database");
}

} // namespace

Backup::Backup(StateMachine* state) : Screen(state) {}

void Backup::init() {
    state->currentPlayerName = QString();

    Chrome::background(this, 16777215);
    Chrome::titleBar(this, QStringLiteral("Backup"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(SETTINGS_STATE); });
    Chrome::helpButton(this, QPointF(HELP_X, HELP_Y), HELP_BACKUP)->setScale(HELP_SCALE);
    auto* note = Chrome::textIn(
        this,
        QStringLiteral("We strongly recommend that you ONLY use the backup "
                       "and recover feature when connected to a WiFi, or "
                       "other stable and fast network"),
        QRectF((STAGE_WIDTH - NOTE_WIDTH) / 2, NOTE_TOP, NOTE_WIDTH, NOTE_HEIGHT), 26);
    note->setMultiline(true);

    // The choice buttons keep listening: each tap starts its run anew.
    backupButton =
        Chrome::choiceButton(this, QStringLiteral("Backup all data to server"), BACKUP_Y, nullptr);
    Chrome::onTap(backupButton, this, [this] { onBackup(); });
    qreal y = BACKUP_Y + FIRST_RECOVER_BELOW_BACKUP;
    for (Table table : RECOVER_ORDER) {
        Stage::Button* button = Chrome::choiceButton(this, recoverLabel(table), y, nullptr);
        Chrome::onTap(button, this, [this, table] { onRecover(table); });
        m_recoverButtons[static_cast<size_t>(table)] = button;
        y += button->height() + RECOVER_GAP;
    }

    Chrome::mainMenuBar(this, Chrome::Section::Settings);
}

Stage::Button* Backup::recoverButton(Table table) const {
    return m_recoverButtons[static_cast<size_t>(table)];
}

// A new mark lies over the earlier ones of its row, so the latest is the one seen.
void Backup::AddMark(Stage::Button* row, bool ok) {
    auto* mark = new Stage::Image(
        Assets::tarvik.get(ok ? QStringLiteral("ok") : QStringLiteral("notok")), layer());
    mark->setPos(MARK_X, row->y() + MARK_BELOW_TOP);
}

// The upload: the four tables are read one after the other and their rows sent, a few
// requests at a time. It succeeds only when every row has been sent and every request
// answered with success; the first failure ends it, since the rest could only wait out
// their time-outs for the same answer.
void Backup::onBackup() {
    if (m_uploading) return;
    m_uploading = true;
    m_allRead = m_reported = false;
    m_step = 0;
    m_lastRowid = 0;
    m_outbox.clear();
    m_tally = BackupTally();
    LoadTable();
}

// Reads the next page of the table under way: a saved round's text is some 100 kB, so
// the upload holds only the rows it is about to send.
void Backup::LoadTable() {
    const Table table = BackupTables::UPLOAD_ORDER[static_cast<size_t>(m_step)];
    m_reading = true;
    statement(BackupTables::info(table).pageSql, {m_lastRowid, UPLOAD_PAGE},
              [this](const SqlResult& result) { loadTableResult(result); },
              {.onFailure =
                   [this, table](const Failure& failure) {
                       qCDebug(lcSql).noquote() << loadFailureLine(table);
                       qCDebug(lcSql).noquote() << "Error message:" << failure.message;
                       m_reading = false;
                       m_tally.stepFailed();
                       CheckUpload();
                   },
               .afterLeaving = AfterLeaving::Run});
}

void Backup::loadTableResult(const SqlResult& result) {
    m_reading = false;
    if (m_tally.outcome() == BackupTally::Outcome::NotOk) {
        CheckUpload();
        return;
    }
    const Table table = BackupTables::UPLOAD_ORDER[static_cast<size_t>(m_step)];
    const QList<QVariantMap> rows = result.rows.value_or(QList<QVariantMap>());
    for (const QVariantMap& row : rows) {
        m_lastRowid = row.value(BackupTables::PAGE_ROWID).toLongLong();
        m_outbox.push_back({table, row});
    }
    if (rows.size() < UPLOAD_PAGE) {
        m_lastRowid = 0;
        if (++m_step == static_cast<int>(BackupTables::UPLOAD_ORDER.size())) m_allRead = true;
    }
    SendNextRows();
}

void Backup::SendNextRows() {
    while (m_inFlight < UPLOAD_WINDOW && !m_outbox.empty() &&
           m_tally.outcome() != BackupTally::Outcome::NotOk) {
        const Row row = std::move(m_outbox.front());
        m_outbox.pop_front();
        // The user is read afresh for every request.
        const ApiForm::Fields fields =
            BackupTables::backupFields(row.table, UserSettings::loggedInUser(), row.values);
        m_tally.requestIssued();
        ++m_inFlight;
        postForm(Endpoints::instance().apiUrl(), fields,
                 [this](const QByteArray&) { backupRequestEnded(true); },
                 {.onFailure =
                      [this](const Failure& failure) {
                          qCDebug(lcPortal).noquote()
                              << "Backup request failed:" << failure.message;
                          backupRequestEnded(false);
                      },
                  .afterLeaving = AfterLeaving::Run,
                  .alongside = true,
                  .bulk = true,
                  .sentOnce = true});
    }
    if (m_allRead && m_outbox.empty()) m_tally.allIssued();
    // The next page is read while the last rows of this one are still on their way.
    if (!m_allRead && !m_reading && static_cast<int>(m_outbox.size()) < UPLOAD_WINDOW &&
        m_tally.outcome() != BackupTally::Outcome::NotOk)
        LoadTable();
    CheckUpload();
}

void Backup::backupRequestEnded(bool success) {
    --m_inFlight;
    m_tally.requestAnswered(success);
    if (!success) m_outbox.clear();
    SendNextRows();
}

void Backup::CheckUpload() {
    const BackupTally::Outcome outcome = m_tally.outcome();
    if (!m_reported && outcome != BackupTally::Outcome::Pending) {
        m_reported = true;
        const bool ok = outcome == BackupTally::Outcome::Ok;
        if (ok) UserSettings::lastBackup.set(BackupTally::lastBackupText(QDate::currentDate()));
        qCDebug(lcPortal).noquote()
            << (ok ? "Backup done:" : "Backup failed after") << m_tally.answered() << "of"
            << m_tally.issued() << "requests answered";
        AddMark(backupButton, ok);
    }
    // A new run may start once nothing of this one is still under way.
    if (m_reported && m_inFlight == 0 && !m_reading) m_uploading = false;
}

// A restore: the table's records come in one answer, read as it arrives and kept in a
// temporary file, never whole in memory; each record is checked on the way, and the
// first one out of step ends the request. A whole answer is then read again from the
// file and written on the database thread in one transaction, so a failure leaves the
// table as it was. The
// connection is held only while writing, not while the answer is on its way.
struct Backup::Restore {
    explicit Restore(Table t) : table(t), reader(t) {}
    Table table;
    BackupTables::RestoreReader reader;
    QTemporaryFile file;
    QString fileProblem;
};

void Backup::onRecover(Table table) {
    auto restore = std::make_shared<Restore>(table);
    if (!restore->file.open()) {
        qCDebug(lcSql).noquote() << "Restore of" << BackupTables::info(table).table
                                 << "has no room:" << restore->file.errorString();
        AddMark(recoverButton(table), false);
        return;
    }
    BodySink sink = [restore](QByteArrayView piece) {
        if (restore->file.write(piece.data(), piece.size()) != piece.size()) {
            restore->fileProblem = restore->file.errorString();
            return false;
        }
        return restore->reader.feed(piece);
    };
    postForm(Endpoints::instance().apiUrl(),
             BackupTables::recoverFields(table, UserSettings::loggedInUser()),
             [this, restore](const QByteArray&) { recoverReply(restore); },
             {.onFailure =
                  [this, restore](const Failure& failure) {
                      const QString why = !restore->fileProblem.isEmpty() ? restore->fileProblem
                                          : !restore->reader.problem().isEmpty()
                                              ? restore->reader.problem()
                                              : failure.message;
                      qCDebug(lcPortal).noquote()
                          << "Restore of" << BackupTables::info(restore->table).table
                          << "not written:" << why;
                      AddMark(recoverButton(restore->table), false);
                  },
              .afterLeaving = AfterLeaving::Run,
              .alongside = true,
              .maxReplyBytes = RESTORE_MAX_REPLY_BYTES,
              .bulk = true,
              .bodySink = std::move(sink)});
}

namespace {

// The kept answer read again on the database thread, a piece at a time, into the
// statements of a piece. It opens the file there and shares nothing with the screen.
SqlPieceSource restoreSource(BackupTables::Table table, const QString& path) {
    struct Source {
        QFile file;
        QList<SqlStatement> pending;
        BackupTables::RestoreReader reader;
        Source(BackupTables::Table table, const QString& path)
            : file(path),
              reader(table,
                     [this, sql = BackupTables::info(table).restoreSql](QVariantList&& values) {
                         pending.append({sql, std::move(values)});
                     }) {}
    };
    return [table, path, source = std::shared_ptr<Source>()]() mutable {
        const auto failed = [](const QString& message, const QString& why) {
            return SqlPiece{{}, false, SqlError{message, why}};
        };
        if (!source) {
            source = std::make_shared<Source>(table, path);
            if (!source->file.open(QIODevice::ReadOnly))
                return failed(QStringLiteral("The kept answer cannot be read"),
                              source->file.errorString());
        }
        const QByteArray bytes = source->file.read(Backup::RESTORE_PIECE_BYTES);
        const bool atEnd = bytes.isEmpty() && source->file.atEnd();
        if (bytes.isEmpty() && !atEnd)
            return failed(QStringLiteral("The kept answer cannot be read"),
                          source->file.errorString());
        if (!(atEnd ? source->reader.finish() : source->reader.feed(bytes)))
            return failed(QStringLiteral("The kept answer changed"), source->reader.problem());
        SqlPiece piece{std::move(source->pending), atEnd, std::nullopt};
        source->pending.clear();
        return piece;
    };
}

} // namespace

void Backup::recoverReply(const std::shared_ptr<Restore>& restore) {
    const BackupTables::TableInfo& info = BackupTables::info(restore->table);
    Stage::Button* row = recoverButton(restore->table);
    // A reply that ends inside a record was cut short or is out of step: none of it is
    // written, rather than a table restored by half or shifted.
    if (!restore->reader.finish()) {
        qCDebug(lcSql).noquote() << "Restore of" << info.table
                                 << "not written:" << restore->reader.problem();
        AddMark(row, false);
        return;
    }
    // Nothing backed up: nothing to write and nothing to report.
    const qsizetype count = restore->reader.records();
    if (count == 0) return;
    if (!restore->file.flush() || !restore->file.seek(0)) {
        qCDebug(lcSql).noquote() << "Restore of" << info.table
                                 << "not written:" << restore->file.errorString();
        AddMark(row, false);
        return;
    }

    transactionInPieces(restoreSource(restore->table, restore->file.fileName()),
                        // The temporary file stays until the outcome has come.
                        [this, row, count, restore](const SqlResult&) {
                            qCDebug(lcSql).noquote() << "Restored" << count << "records into"
                                                     << BackupTables::info(restore->table).table;
                            AddMark(row, true);
                        },
                        {.onFailure =
                             [this, row, table = restore->table](const Failure& failure) {
                                 qCDebug(lcSql).noquote()
                                     << "Restore of" << BackupTables::info(table).table
                                     << "rolled back:" << failure.message << failure.details;
                                 AddMark(row, false);
                             },
                         .afterLeaving = AfterLeaving::Run});
}
