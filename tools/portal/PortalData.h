#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct PortalCourse {
    QString name;
    QString country;
    QString owner; // "Public", or the subscriber the course is private to
    QString record;
};

struct PortalRound {
    QString subscriber;
    QString package; // the live-score package as sent
};

// An e-mail the web API was asked to send.
struct PortalInvitation {
    QString command; // the `cmd` that asked for it
    QString email;
    QString username;
};

// What the portal holds: accounts, courses, each subscriber's players and the rounds
// published to it. Starts from the sample data in data/ (compiled in as resources).
class PortalData {
public:
    // Loads the sample accounts, courses and players; a file that does not load is
    // reported with qWarning and leaves its part empty.
    void loadSample();

    bool acceptsLogin(const QString& userName, const QString& passCode) const;

    // Labels of the courses the subscriber may see, ordered by name: a course whose name
    // holds the text (any case), or whose country begins with it (any case). A course
    // private to the subscriber is labelled with its name and " (private)".
    QStringList courseLabelsByName(const QString& subscriber, const QString& text) const;
    QStringList courseLabelsByCountry(const QString& subscriber, const QString& text) const;

    // The course of that exact name if the subscriber may fetch it: a public course for
    // anyone, a private one for its owner only.
    std::optional<PortalCourse> course(const QString& subscriber, const QString& name) const;
    // The record of the course of that name whoever owns it; empty when there is none.
    QString courseRecord(const QString& name) const;
    QStringList courseNames() const;

    // A player's label is its first name, a blank and its last name (record tokens 1
    // and 3), the key the app also gives it.
    QStringList playerLabels(const QString& subscriber) const;
    std::optional<QString> playerRecord(const QString& subscriber, const QString& label) const;
    // Adds the player, or replaces the subscriber's player of the same label. False when
    // the record has no last-name token or the subscriber is empty.
    bool storePlayer(const QString& subscriber, const QString& record);

    void storeRound(const QString& subscriber, const QString& package);
    QList<PortalRound> rounds() const { return m_rounds; }

    // A subscriber's backup of one table (named by the API's word: "players", "golfbag",
    // "strokes", "rounds"): records of fields, in the order first stored. A record whose
    // first field (its key) is stored already replaces that one in place.
    void storeBackupRecord(const QString& subscriber, const QString& table,
                           const QStringList& fields);
    QList<QStringList> backupRecords(const QString& subscriber, const QString& table) const;

    void storeInvitation(const PortalInvitation& invitation) { m_invitations.append(invitation); }
    QList<PortalInvitation> invitations() const { return m_invitations; }

private:
    struct Player {
        QString label;
        QString record;
    };
    QStringList courseLabels(const QString& subscriber,
                             bool (*matches)(const PortalCourse&, const QString&),
                             const QString& text) const;
    static bool visibleTo(const PortalCourse& course, const QString& subscriber);

    QHash<QString, QString> m_passCodes; // by user name
    QList<PortalCourse> m_courses;
    QHash<QString, QList<Player>> m_players; // by subscriber, in the order stored
    QList<PortalRound> m_rounds;
    struct BackupTable {
        QList<QStringList> records;
        QHash<QString, qsizetype> byKey; // index into records
    };
    QHash<QString, BackupTable> m_backups; // by subscriber, a tab, the table word
    QList<PortalInvitation> m_invitations;
};
