#pragma once

#include <QString>
#include <functional>
#include <optional>

// The keys of the settings store, each named once here with its type, what an absent
// key means and, for numbers, the range a reader gets. Every get() and set() is one use of
// the store (open, read or write, close). get() gives the stored value, or the absent
// meaning when the key is absent or unreadable, a number clamped to its range; exists()
// tells an absent key apart from a stored one where the two differ:
//
//   UserSettings::livescore.get()              // publishing, absent counting as on
//   UserSettings::gpsUpdateInterval.set(3);
//
// The root holds publishing, the unit and the Blackout rule too: change those through
// StateMachine::storeLivescore(), storeUnit() and storeBlackout(), which keep the store
// and the root's fields in step.
namespace UserSettings {

template <class T> struct KeyTraits { using Absent = T; };
// A text's absent meaning is a literal (a QString cannot be a compile-time constant).
template <> struct KeyTraits<QString> { using Absent = const char*; };

template <class T> class Key {
public:
    using Absent = typename KeyTraits<T>::Absent;

    constexpr Key(const char* name, Absent absentMeans) : m_name(name), m_absent(absentMeans) {}
    // A number read outside [minimum, maximum] is given as the nearer end.
    constexpr Key(const char* name, Absent absentMeans, double minimum, double maximum)
        : m_name(name), m_absent(absentMeans), m_minimum(minimum), m_maximum(maximum) {}

    T get() const;
    // False when the store could not keep the value; the write-failure handler has run.
    bool set(const T& value) const;
    bool exists() const;
    QString name() const { return QString::fromLatin1(m_name); }
    T absentMeans() const { return T(m_absent); }

private:
    const char* m_name;
    Absent m_absent;
    double m_minimum = 0;
    double m_maximum = 0;
};

template <> bool Key<bool>::get() const;
template <> bool Key<bool>::set(const bool& value) const;
template <> double Key<double>::get() const;
template <> bool Key<double>::set(const double& value) const;
template <> QString Key<QString>::get() const;
template <> bool Key<QString>::set(const QString& value) const;
extern template class Key<bool>;
extern template class Key<double>;
extern template class Key<QString>;

// The first-start mark: present from the end of the first start on, read with exists().
// A first start writes it (false) once the database's tables stand, so that a first start
// ended before that is done again; every later start writes it false again.
inline constexpr Key<bool> firsTimeStart{"firsTimeStart", true};
// Seconds between position updates, 1 to 9 as the settings screen writes it.
inline constexpr Key<double> gpsUpdateInterval{"GPSUpdateInterval", 1, 1, 9};
inline constexpr Key<bool> livescore{"livescore", true};
inline constexpr Key<bool> unit{"unit", true}; // true: metres, false: yards
inline constexpr Key<bool> blackout{"blackout", false};
// The logged-in number; "" after a failed login.
inline constexpr Key<QString> userName{"userName", ""};
// The day of the last completed backup upload; "" before the first.
inline constexpr Key<QString> lastBackup{"lastBackup", ""};

// The keys a first start writes with their absent meanings (GPSUpdateInterval 1,
// blackout false, unit true, livescore true), those not in the store yet, in one write:
// deferFirstStartDefaults() starts it on one of Qt's pooled threads, so that the store's
// flush holds neither the first screen's build nor its frame; writePendingDefaults() waits
// for it and reports a failure (the root calls it once the first frame is drawn). Every
// get() and set() waits for it first, so no reader ever sees the store without them.
void deferFirstStartDefaults();
void writePendingDefaults();
bool defaultsPending();
// The user to name in a portal or API request ("" when none): the user the last login
// of this run let in, else the store's, read afresh each time. Read it here, never
// from userName directly, so that a store that could not keep the name loses no session.
QString loggedInUser();
// The root keeps the user a login of this run decided on (none: no login yet this run).
void keepSessionUser(const std::optional<QString>& user);

// Runs after each write that the store could not keep (the root shows a notice).
void setWriteFailureHandler(std::function<void()> handler);

} // namespace UserSettings
