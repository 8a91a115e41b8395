#pragma once

#include "core/Screen.h"
#include "objects/CourseCoordinates.h"
#include "rules/ClubBag.h"
#include "rules/DistanceViews.h"
#include "rules/PositionRequests.h"
#include "rules/ShotTracking.h"
#include "states/distances/GreenView.h"
#include "states/distances/PointListView.h"
#include "states/distances/TrackView.h"

#include <QList>
#include <QMetaObject>
#include <memory>
#include <optional>

namespace Chrome {
class HoleBar;
}
namespace Stage {
class Button;
}
namespace Toolkit {
class TabBar;
}

// The distance screen: the distances from the device to the current hole's marked
// points as a list or on a picture of the green, and the measurement of single shots
// with the club used. Driven by position updates; between two of them it does nothing,
// and an update that changes no figure on display draws nothing. Each view is a part of
// its own (states/distances/); the screen holds the handlers and what they share.
class Distances : public Screen {
    Q_OBJECT
public:
    explicit Distances(StateMachine* state);
    ~Distances() override;
    void init() override;
    void destroy() override;

private:
    // Position updates.
    void startListening();
    void stopListening();
    void requestAfter(PositionRequests::Event event);
    void geolocationUpdateHandler(double latitude, double longitude);

    // Hole bar, view tabs and the unit button.
    void onHoleStepped();
    void addUnitButton();
    void onToggleUnit();
    void tabBar_changeHandler(int index);
    void showView();

    // List view and green view.
    void InitiateGraphicalPresentation();
    void DisplayDistances();
    void PlotCoordinates();
    void CoordinateListEvent();

    // Track view.
    void buildTrackView();
    void ListClubs();
    void clubsResultHandler(const SqlResult& result);
    void list_changeHandler(int index);
    void onStartTracking();
    void onStopTracking();
    void onCancelTracking();
    void onConfigureClubs();
    void trackingStep(double latitude, double longitude);
    void SaveTrackingInDatabase(const ShotTracking::Snapshot& shot);
    void findclubsResultHandler(const ShotTracking::Snapshot& shot, const QString& club,
                                const SqlResult& result);
    void insertTrackingResult();
    void insertTrackingError(const Failure& failure);
    void showControls(ShotTracking::Moment moment);
    ShotTracking::Measurement measurement() const;
    void keep(const ShotTracking::Measurement& measurement);

    // The menu bar's exits.
    void leaveFor(int code);

    int gpsPresentationMode = 0;
    QList<CourseCoordinates> CurrentHoleCoords; // the current hole's points, at most 40
    ShotTracking::Pending m_pending;            // trackingStarted, trackingStopped
    std::optional<int> trackingDistance;
    // GPSUpdateInterval, read once: the settings screen cannot change it while this shows.
    std::optional<double> m_storedInterval;
    QMetaObject::Connection m_listening;

    std::unique_ptr<Chrome::HoleBar> m_holeBar;
    Stage::Button* m_unitButton = nullptr;
    Toolkit::TabBar* tabBar = nullptr;

    PointListView m_pointList;
    GreenView m_greenView;
    TrackView m_trackView;
    QList<ClubBag::ClubRow> m_clubs;
    ShotTracking::Controls m_controls;
};
