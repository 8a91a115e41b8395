#pragma once

#include "rules/ShotTracking.h"

#include <QStringList>
#include <functional>

class Screen;
namespace Stage {
class Button;
class TextField;
} // namespace Stage
namespace Toolkit {
class IconList;
}

// The distance screen's Track view: the golf bag's clubs on the left, and on the right the
// caption, the measured distance and the buttons that start, stop or cancel a measurement.
class TrackView {
public:
    struct Actions {
        std::function<void()> start;
        std::function<void()> stop;
        std::function<void()> cancel;
    };
    void build(Screen* screen, const Actions& actions);
    // The club list, once the golf bag has been read (none before).
    Toolkit::IconList* listClubs(Screen* screen, const QStringList& clubs);
    void offerGolfBag(Screen* screen, std::function<void()> configure);
    // Shows the view's elements as the controls say, or hides them all.
    void show(bool shown, const ShotTracking::Controls& controls);
    void setCaption(const QString& text);
    void setMeasured(const QString& text);

private:
    Toolkit::IconList* m_clubList = nullptr;
    Stage::Button* m_configureClubs = nullptr;
    Stage::TextField* m_caption = nullptr;
    Stage::TextField* m_measuredDistance = nullptr;
    Stage::Button* m_startTracking = nullptr;
    Stage::Button* m_stopTracking = nullptr;
    Stage::Button* m_cancelTracking = nullptr;
};
