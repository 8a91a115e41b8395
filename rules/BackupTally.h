#pragma once

#include <QDate>
#include <QString>

// Whether one upload of the four tables has succeeded. The upload screen reports each
// step to it; the upload counts as done only when every request it issued has been
// answered with a success status.
class BackupTally {
public:
    enum class Outcome {
        Pending, // requests still unanswered, or rows still to be read
        Ok,      // every row sent and every request answered with success
        NotOk    // a table could not be read, a request could not start or was refused
    };

    // A request was handed to the network.
    void requestIssued() { ++m_issued; }
    // A request issued earlier ended; success means a 2xx status.
    void requestAnswered(bool success);
    // A table could not be read, or a request could not be started: the upload is short.
    void stepFailed() { m_failed = true; }
    // The last table has been read and every one of its rows issued.
    void allIssued() { m_allIssued = true; }

    Outcome outcome() const;

    int issued() const { return m_issued; }
    int answered() const { return m_answered; }

    // A success status of the API.
    static bool isSuccessStatus(int httpStatus) { return httpStatus >= 200 && httpStatus < 300; }

    // The stored date of the last backup: day, "/", month, "/", four-digit year, no
    // leading zeros ("3/4/2026"); empty for an invalid date.
    static QString lastBackupText(const QDate& date);

private:
    int m_issued = 0;
    int m_answered = 0;
    bool m_failed = false;
    bool m_allIssued = false;
};
