#pragma once

#include "core/Screen.h"
#include "rules/BackupTables.h"
#include "rules/BackupTally.h"

#include <QVariantMap>
#include <array>
#include <deque>
#include <memory>

namespace Stage {
class Button;
}

// The backup screen: uploads every row of the players, clubs, tracked shots and rounds
// to the web API, one request per row, and restores each of the four tables from it.
// A mark beside a button tells how its latest run ended: "ok" only when all of it
// succeeded. Runs go on after the screen is left.
class Backup : public Screen {
    Q_OBJECT
public:
    explicit Backup(StateMachine* state);
    void init() override;

    // Upload requests in flight at once: enough to keep the connections busy, few enough
    // that each request's time-out measures the API's answer rather than a queue.
    static constexpr int UPLOAD_WINDOW = 6;
    // Rows read at a time by the upload: it never holds more of a table than this.
    static constexpr int UPLOAD_PAGE = 2 * UPLOAD_WINDOW;
    // A recover answer holds a whole table and is read as it arrives, never held whole:
    // the rounds come with their full texts, some 110 kB each for four players, so this
    // takes some 39,000 rounds, far more than any phone keeps. Above it, the answer fails.
    static constexpr qint64 RESTORE_MAX_REPLY_BYTES = 4LL * 1024 * 1024 * 1024;
    // The recover answer is kept in a temporary file until it is written, in pieces of
    // this many bytes.
    static constexpr qint64 RESTORE_PIECE_BYTES = 256 * 1024;

private:
    using Table = BackupTables::Table;

    void onBackup();
    void LoadTable();
    void loadTableResult(const SqlResult& result);
    void SendNextRows();
    void backupRequestEnded(bool success);
    void CheckUpload();

    void onRecover(Table table);
    struct Restore;
    void recoverReply(const std::shared_ptr<Restore>& restore);

    void AddMark(Stage::Button* row, bool ok);
    Stage::Button* recoverButton(Table table) const;

    Stage::Button* backupButton = nullptr;
    std::array<Stage::Button*, 4> m_recoverButtons{}; // by Table

    // The upload under way. A tap while it runs is ignored, so every answer counts
    // towards the run that sent it.
    struct Row {
        Table table;
        QVariantMap values;
    };
    bool m_uploading = false;
    bool m_reading = false;  // a page's read is pending
    int m_step = 0;          // the table being read, in UPLOAD_ORDER
    qint64 m_lastRowid = 0;  // of the last row read from it
    bool m_allRead = false;  // the last table has been read
    bool m_reported = false; // the run's mark is shown
    int m_inFlight = 0;
    std::deque<Row> m_outbox; // read, not sent yet
    BackupTally m_tally;
};
