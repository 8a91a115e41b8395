/*
 * Orders the bag's clubs by distance and carries a club between its stored row, where the distance
 * is text, and the editor's form, where it is an int. Both orderings use clubDistanceValue as key
 * and the same exchange sort, so the same rows in the same starting order end up alike in either
 * form. DistanceStepper holds the edited value and keeps it at 0 or above.
 */
#include "rules/ClubBag.h"

#include "rules/HoleDistances.h"
#include "rules/NumberText.h"

#include <algorithm>
#include <limits>

namespace ClubBag {

int clubDistanceValue(const QString& distance) {
    return static_cast<int>(std::clamp<long long>(NumberText::wholeNumber(distance),
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

QList<ClubRow> orderClubs(QList<ClubRow> rows) {
    HoleDistances::exchangeSortDescending(
        rows, [](const ClubRow& row) { return clubDistanceValue(row.distance); });
    return rows;
}

QList<QVariantMap> orderClubRows(QList<QVariantMap> rows) {
    HoleDistances::exchangeSortDescending(rows, [](const QVariantMap& row) {
        return clubDistanceValue(row.value(QStringLiteral("distance")).toString());
    });
    return rows;
}

QString clubRowLabel(const ClubRow& row, const QString& unitLabel) {
    return row.club + QLatin1String(" ^ ") + row.manufacturer + QLatin1Char(' ') + row.model +
           QLatin1String(" -- ") + row.distance + QLatin1Char(' ') + unitLabel;
}

QString distanceCaption(const QString& unitLabel) {
    return unitLabel == QLatin1String("y") ? QStringLiteral("Distance in\nYards")
                                           : QStringLiteral("Distance in\nMeter");
}

DistanceStepper::DistanceStepper(int distance) : m_value(std::max(distance, 0)) {}

// Only the slider's place is cut to its range, not the value: a distance of 620 stays 620 while
// the slider stands at 500.
int DistanceStepper::sliderPosition() const {
    return std::clamp(m_value, SLIDER_MIN, SLIDER_MAX);
}

void DistanceStepper::increase() {
    if (m_value < std::numeric_limits<int>::max()) ++m_value;
}

void DistanceStepper::decrease() {
    if (m_value > 0) --m_value;
}

// This replaces the value, so passing sliderPosition() back in would turn a distance of 620 into
// 500; call it for a touch only.
void DistanceStepper::setFromSlider(int pos) {
    m_value = std::clamp(pos, SLIDER_MIN, SLIDER_MAX);
}

ClubRow ClubForm::toRow() const {
    // The values must follow the field order of ClubRow, as swapped texts would still compile.
    return {club, model, manufacturer, QString::number(distance)};
}

ClubForm newClubForm(const QString& lastUsedManufacturer) {
    ClubForm form;
    form.manufacturer = lastUsedManufacturer;
    return form;
}

ClubForm loadedClubForm(const std::optional<ClubRow>& row) {
    if (!row) return {};
    // The stepper cannot go below 0, so neither does a loaded distance.
    return {row->club, row->model, row->manufacturer,
            DistanceStepper(clubDistanceValue(row->distance)).value()};
}

} // namespace ClubBag
