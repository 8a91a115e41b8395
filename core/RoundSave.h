#pragma once

#include <QString>

class StateMachine;
struct SqlError;

// The round save: the current round's data text written into its `rounds` row. Owned by
// the root, so that a save issued just before a screen is left still reports, and so
// that entries that could not be stored yet are stored at a later moment (leaving the
// round, the app going to the background, the end of the run) while the round is still
// the current one.
//
// A failed save is said at once on whatever screen is shown and sets
// `changesMadeToScore` again, so that the next hole change or exit saves once more; the
// entries stay in memory, and the first save that works stores them all.
class RoundSave {
public:
    explicit RoundSave(StateMachine* root);

    static inline const QString FAILED_NOTICE =
        QStringLiteral("The round could not be saved on this device.");

    // Issues the save of the current round with its data text, built just before.
    void save(const QString& dataString);
    // Builds the text of the current round and saves it.
    void save();

    // An entry of the current round changed; no save is issued.
    void entryChanged();

    // The current round has entries that are not stored: its last save failed, or an
    // entry changed after its last save was issued.
    bool hasUnsaved() const;
    // The last save of the current round failed and no other one is on its way.
    bool needsRetry() const;
    // Saves the current round when it has entries that are not stored.
    void saveIfUnsaved();
    void retryIfFailed();
    // The round's row is being deleted: nothing of it is stored again later.
    void forget(const QString& roundkey);

private:
    void insertResult();
    void insertError(const SqlError& error);
    bool aboutCurrentRound() const;

    StateMachine* m_root;
    QString m_roundkey;     // the round that the three states below are about
    bool m_changed = false; // an entry changed after the last save was issued
    bool m_failed = false;  // the last save reported failed
    int m_onTheirWay = 0;   // saves issued that have not reported yet
};
