#pragma once

#include "core/Screen.h"
#include "objects/CourseCoordinates.h"
#include "rules/ClubBag.h"
#include "rules/DistanceViews.h"
#include "rules/PositionRequests.h"
#include "rules/ShotTracking.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <memory>
#include <optional>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsProxyWidget;
namespace Chrome {
class HoleBar;
}
namespace Stage {
class Button;
class Image;
class TextField;
} // namespace Stage
namespace Toolkit {
class IconList;
class TabBar;
} // namespace Toolkit

// The distance screen: the distances from the device to the current hole's marked
// points as a list or on a picture of the green, and the measurement of single shots
// with the club used. Driven by position updates; between two of them it does nothing,
// and an update that changes no figure on display draws nothing.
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
    void showRows(const QList<DistanceViews::PointRow>& rows);
    QPixmap iconPicture(const QString& name) const;
    QIcon icon(const QString& name);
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

    Toolkit::IconList* m_pointList = nullptr;
    bool m_pointListEmptied = false; // an update found no points: the list is hidden
    QList<DistanceViews::PointRow> m_drawnRows;
    QHash<QString, QIcon> m_icons;
    Stage::Image* m_green = nullptr;
    Stage::TextField* m_message = nullptr;
    Stage::TextField* m_frontDistance = nullptr;
    Stage::TextField* m_centreDistance = nullptr;
    Stage::TextField* m_backDistance = nullptr;
    QGraphicsEllipseItem* m_frontMarker = nullptr;
    QGraphicsEllipseItem* m_centreMarker = nullptr;
    QGraphicsEllipseItem* m_backMarker = nullptr;
    QGraphicsLineItem* m_frontLine = nullptr;
    QGraphicsLineItem* m_centreLine = nullptr;
    QGraphicsLineItem* m_backLine = nullptr;
    std::optional<DistanceViews::GreenPlot> m_drawnPlot; // none: the view is to be drawn

    Toolkit::IconList* m_clubList = nullptr;
    QList<ClubBag::ClubRow> m_clubs;
    Stage::Button* m_configureClubs = nullptr;
    Stage::TextField* m_caption = nullptr;
    Stage::TextField* m_measuredDistance = nullptr;
    Stage::Button* m_startTracking = nullptr;
    Stage::Button* m_stopTracking = nullptr;
    Stage::Button* m_cancelTracking = nullptr;
    ShotTracking::Controls m_controls;
};
