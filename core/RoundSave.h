#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

class StateMachine;
struct SqlError;

// The round save: the current round's data text written into its `rounds` row. Owned by
// the root, so that a save issued just before a screen is left still reports, and so
// that entries that could not be stored yet are stored at a later moment (the rounds
// menu, the app going to the background, the end of the run).
//
// A failed save is said at once on whatever screen is shown and sets
// `changesMadeToScore` again, so that the next hole change or exit saves once more. The
// text of a round whose latest save failed is held here, apart from the current round:
// another round opened or a new one set up meanwhile loses none of it, and the first
// save of it that works stores it all.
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

    // Saves the current round when an entry changed after its last save was issued, and
    // tries once more every round whose latest save failed (unless a save of it is still
    // on its way, which decides instead).
    void saveIfUnsaved();
    // The data text of the round with that key whose latest save reported failed, as that
    // save would have stored it (a try again on its way changes nothing until it reports);
    // none when none failed or the latest worked.
    std::optional<QString> heldText(const QString& roundkey) const;
    // The round's row is being deleted: nothing of it is stored again later.
    void forget(const QString& roundkey);

private:
    void issue(const QVariantList& values);
    void reported(const QVariantList& values, int number, const SqlError* error);
    void retryHeld();

    StateMachine* m_root;
    QString m_roundkey;                  // the round of the last entry change or save
    bool m_changed = false;              // an entry changed after the last save was issued
    int m_issued = 0;                    // saves issued in this run, which number them
    QHash<QString, int> m_onItsWay;      // per round, the number of its latest save issued
    QHash<QString, QVariantList> m_held; // per round, its latest save's values, which failed
};
