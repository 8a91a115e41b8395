#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The clubs of the golf bag: their order, their rows and the club editor's values.
namespace ClubBag {

// A row of clubsTable as the screens read it.
struct ClubRow {
    QString club; // the key, the name as typed
    QString model;
    QString manufacturer;
    QString distance; // a whole number as text, in the unit shown when it was saved
    bool operator==(const ClubRow&) const = default;
};

// A stored distance as a whole number: cut toward zero, 0 for a text that is no number.
int clubDistanceValue(const QString& distance);

// The clubs longest first, by the exchange of the distance screen applied to the rows
// in the order the query gave them (so ties end as that exchange leaves them).
QList<ClubRow> orderClubs(QList<ClubRow> rows);

// The same order for the rows as the database gives them, every column kept; the
// distance is read from the column "distance".
QList<QVariantMap> orderClubRows(QList<QVariantMap> rows);

// "Driver ^ Acme X1 -- 230 m": the distance as stored, labelled with today's unit.
QString clubRowLabel(const ClubRow& row, const QString& unitLabel);

// The club editor's caption under the distance stepper.
QString distanceCaption(const QString& unitLabel);

// The club editor's distance: a stepper without upper end and a slider from 0 to 500
// that always stands at the distance, or at its end when the distance is beyond it.
class DistanceStepper {
public:
    static constexpr int START = 150;
    static constexpr int SLIDER_MIN = 0;
    static constexpr int SLIDER_MAX = 500;

    explicit DistanceStepper(int distance = START);
    int value() const { return m_value; }
    int sliderPosition() const;
    void increase();             // "+"
    void decrease();             // "-", not below 0
    void setFromSlider(int pos); // the slider moved by touch

private:
    int m_value;
};

// The club editor's form.
struct ClubForm {
    QString club;
    QString model;
    QString manufacturer;
    int distance = DistanceStepper::START;
    bool operator==(const ClubForm&) const = default;
    // The row "Save" writes: the distance as decimal text.
    ClubRow toRow() const;
};

// A new club: empty, distance 150, the manufacturer of the club saved last in this run.
ClubForm newClubForm(const QString& lastUsedManufacturer);
// An existing club from its loaded row; with no row, an empty form with distance 150.
ClubForm loadedClubForm(const std::optional<ClubRow>& row);

} // namespace ClubBag
