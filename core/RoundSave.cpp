/*
 * Saves the current round and remembers whether its latest entries reached the database. The marks
 * belong to one round at a time, named by m_roundkey: entryChanged() sets the changed mark, save()
 * clears it, and the statement's outcome sets or clears the failed mark. Saving on demand and
 * retrying look at these marks only while that key is still the current round's.
 */
#include "core/RoundSave.h"

#include "core/StateMachine.h"
#include "platform/Log.h"
#include "rules/RoundText.h"
#include "rules/ScoreEntry.h"

RoundSave::RoundSave(StateMachine* root) : m_root(root) {}

void RoundSave::save(const QString& dataString) {
    const RoundData& round = m_root->currentRound;
    m_roundkey = round.roundkey;
    // Cleared on issue and not on success, so an entry made while the statement is on its way
    // marks the round again and survives that save's success.
    m_changed = false;
    ++m_onTheirWay;
    // Statements report in the order issued, so the last outcome is the latest save's.
    m_root->conn.execute(
        RoundText::SAVE_ROUND_STATEMENT, RoundText::saveRoundValues(round, dataString),
        [this](const SqlResult&) {
            --m_onTheirWay;
            insertResult();
        },
        [this](const SqlError& error) {
            --m_onTheirWay;
            insertError(error);
        });
}

void RoundSave::save() {
    save(RoundText::CreateDataString(m_root->currentRound));
}

void RoundSave::entryChanged() {
    // A failure noted for another round must not pass to this one when the key moves on.
    if (!aboutCurrentRound()) m_failed = false;
    m_roundkey = m_root->currentRound.roundkey;
    m_changed = true;
}

bool RoundSave::aboutCurrentRound() const {
    // An empty key matches nothing, so after forget() a current round without a key is not taken
    // for the remembered one.
    return !m_roundkey.isEmpty() && m_roundkey == m_root->currentRound.roundkey;
}

bool RoundSave::hasUnsaved() const {
    return aboutCurrentRound() && (m_changed || m_failed);
}

bool RoundSave::needsRetry() const {
    // With two saves issued and the first failed, m_onTheirWay is still 1, and the second may yet
    // clear the failure, so no retry is due.
    return aboutCurrentRound() && m_failed && m_onTheirWay == 0;
}

void RoundSave::saveIfUnsaved() {
    if (hasUnsaved()) save();
}

void RoundSave::retryIfFailed() {
    if (needsRetry()) save();
}

// m_onTheirWay is left alone, because statements already issued still report and count it down.
void RoundSave::forget(const QString& roundkey) {
    if (roundkey != m_roundkey) return;
    m_roundkey.clear();
    m_changed = false;
    m_failed = false;
}

void RoundSave::insertResult() {
    m_failed = false;
    m_root->changesMadeToScore = ScoreEntry::changesAfterSave(m_root->changesMadeToScore, true);
    qCDebug(lcSql).noquote() << "Round saved";
}

void RoundSave::insertError(const SqlError& error) {
    m_failed = true;
    m_root->changesMadeToScore = ScoreEntry::changesAfterSave(m_root->changesMadeToScore, false);
    qCDebug(lcSql).noquote() << "Round save failed:" << error.message;
    qCDebug(lcSql).noquote() << "Details:" << error.details;
    m_root->showNotice(FAILED_NOTICE);
}
