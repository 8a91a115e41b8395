#pragma once

#include <QString>
#include <functional>
#include <optional>

// The keys of the settings store, each named once here with its type. Every get() and
// set() is one use of the store (open, read or write, close); a get() tells an absent key
// (none) apart from false, 0 and "":
//
//   UserSettings::livescore.get() != false     // publishing, absent counting as on
//   UserSettings::gpsUpdateInterval.set(3);
//
// The root holds publishing, the unit and the Blackout rule too: change those through
// StateMachine::storeLivescore(), storeUnit() and storeBlackout(), which keep the store
// and the root's fields in step.
namespace UserSettings {

template <class T> class Key {
public:
    explicit constexpr Key(const char* name) : m_name(name) {}
    std::optional<T> get() const;
    // False when the store could not keep the value; the write-failure handler has run.
    bool set(const T& value) const;
    bool exists() const;
    QString name() const { return QString::fromLatin1(m_name); }

private:
    const char* m_name;
};

template <> std::optional<bool> Key<bool>::get() const;
template <> bool Key<bool>::set(const bool& value) const;
template <> std::optional<double> Key<double>::get() const;
template <> bool Key<double>::set(const double& value) const;
template <> std::optional<QString> Key<QString>::get() const;
template <> bool Key<QString>::set(const QString& value) const;
extern template class Key<bool>;
extern template class Key<double>;
extern template class Key<QString>;

// Present from the end of the first start on (written false at every start).
inline constexpr Key<bool> firsTimeStart{"firsTimeStart"};
// Seconds between position updates, 1 to 9 as the settings screen writes it.
inline constexpr Key<double> gpsUpdateInterval{"GPSUpdateInterval"};
inline constexpr Key<bool> livescore{"livescore"};
inline constexpr Key<bool> unit{"unit"}; // true: metres, false: yards
inline constexpr Key<bool> blackout{"blackout"};
// The logged-in number; "" after a failed login.
inline constexpr Key<QString> userName{"userName"};
// The day of the last completed backup upload.
inline constexpr Key<QString> lastBackup{"lastBackup"};

// GPSUpdateInterval 1, blackout false, unit true (metres), livescore true, and
// firsTimeStart false, in one write.
void writeFirstStartDefaults();
// A first start's writes wait until its first frame is on screen: deferFirstStartDefaults()
// marks them pending, writePendingDefaults() writes them once. Every get() and set()
// writes them first, so no reader ever sees the store without them.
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
