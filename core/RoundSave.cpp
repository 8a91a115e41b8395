#include "core/RoundSave.h"

#include "core/StateMachine.h"
#include "platform/Log.h"
#include "rules/RoundText.h"
#include "rules/ScoreEntry.h"

namespace {
// The positions of the key and the text among a save's bound values.
constexpr int KEY_VALUE = 0;
constexpr int TEXT_VALUE = 3;
} // namespace

RoundSave::RoundSave(StateMachine* root) : m_root(root) {}

void RoundSave::save(const QString& dataString) {
    const RoundData& round = m_root->currentRound;
    m_roundkey = round.roundkey;
    m_changed = false;
    issue(RoundText::saveRoundValues(round, dataString));
}

void RoundSave::save() {
    save(RoundText::CreateDataString(m_root->currentRound));
}

void RoundSave::issue(const QVariantList& values) {
    const int number = ++m_issued;
    m_onItsWay.insert(values.at(KEY_VALUE).toString(), number);
    m_root->conn.execute(
        RoundText::SAVE_ROUND_STATEMENT, values,
        [this, values, number](const SqlResult&) { reported(values, number, nullptr); },
        [this, values, number](const SqlError& error) { reported(values, number, &error); });
}

void RoundSave::entryChanged() {
    m_roundkey = m_root->currentRound.roundkey;
    m_changed = true;
}

void RoundSave::saveIfUnsaved() {
    if (m_changed && !m_roundkey.isEmpty() && m_roundkey == m_root->currentRound.roundkey) save();
    retryHeld();
}

void RoundSave::retryHeld() {
    const QList<QVariantList> held = m_held.values();
    for (const QVariantList& values : held)
        if (!m_onItsWay.contains(values.at(KEY_VALUE).toString())) issue(values);
}

std::optional<QString> RoundSave::heldText(const QString& roundkey) const {
    if (!m_held.contains(roundkey)) return std::nullopt;
    return m_held.value(roundkey).at(TEXT_VALUE).toString();
}

void RoundSave::forget(const QString& roundkey) {
    m_held.remove(roundkey);
    m_onItsWay.remove(roundkey); // a report still to come then changes nothing
    if (roundkey != m_roundkey) return;
    m_roundkey.clear();
    m_changed = false;
}

// Statements report in the order issued, so a round's latest save says whether its
// entries are stored; an earlier one that fails is made good by it.
void RoundSave::reported(const QVariantList& values, int number, const SqlError* error) {
    const QString roundkey = values.at(KEY_VALUE).toString();
    const bool latest = m_onItsWay.value(roundkey) == number;
    if (latest) {
        m_onItsWay.remove(roundkey);
        if (error)
            m_held.insert(roundkey, values);
        else
            m_held.remove(roundkey);
    }
    if (!error) {
        qCDebug(lcSql).noquote() << "Round saved";
        // The disk takes writes again: what it refused before is tried once more.
        if (latest) retryHeld();
        return;
    }
    qCDebug(lcSql).noquote() << "Round save failed:" << error->message;
    qCDebug(lcSql).noquote() << "Details:" << error->details;
    if (!latest) return;
    if (roundkey == m_root->currentRound.roundkey)
        m_root->changesMadeToScore =
            ScoreEntry::changesAfterSave(m_root->changesMadeToScore, false);
    m_root->showNotice(FAILED_NOTICE);
}
