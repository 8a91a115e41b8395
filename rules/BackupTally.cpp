#include "rules/BackupTally.h"

void BackupTally::requestAnswered(bool success) {
    // An answer to nothing issued (a late reply of an earlier upload) proves nothing.
    if (m_answered >= m_issued) return;
    ++m_answered;
    if (!success) m_failed = true;
}

BackupTally::Outcome BackupTally::outcome() const {
    if (m_failed) return Outcome::NotOk;
    if (m_allIssued && m_answered == m_issued) return Outcome::Ok;
    return Outcome::Pending;
}

QString BackupTally::lastBackupText(const QDate& date) {
    if (!date.isValid()) return QString("");
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
