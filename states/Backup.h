#pragma once

#include "core/Screen.h"
#include "rules/BackupTables.h"
#include "rules/BackupTally.h"

#include <QVariantMap>
#include <array>
#include <deque>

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
    // A recover answer holds a whole table: the rounds come with their full texts, some
    // 110 kB each for four players, so this takes about 1,100 rounds.
    static constexpr qint64 RESTORE_MAX_REPLY_BYTES = 128 * 1024 * 1024;

private:
    using Table = BackupTables::Table;

    void onBackup();
    void LoadTable(int step);
    void loadTableResult(int step, const SqlResult& result);
    void SendNextRows();
    void backupRequestEnded(bool success);
    void CheckUpload();

    void onRecover(Table table);
    void recoverReply(Table table, const QByteArray& reply);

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
    bool m_reading = false;  // a table's read is pending
    bool m_allRead = false;  // the last table has been read
    bool m_reported = false; // the run's mark is shown
    int m_inFlight = 0;
    std::deque<Row> m_outbox; // read, not sent yet
    BackupTally m_tally;
};
