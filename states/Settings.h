#pragma once

#include "core/Screen.h"

namespace Stage {
class TextField;
}
namespace Toolkit {
class Stepper;
class Toggle;
} // namespace Toolkit

// The settings screen: publishing, the unit, the Blackout rule and the GPS update
// interval, each shown from the settings store and written back at once on a change
// (with the root's field where the shared state holds one). Also leads to the backup
// screen and the golf bag and shows the date of the last backup.
class Settings : public Screen {
    Q_OBJECT
public:
    explicit Settings(StateMachine* state);
    void init() override;

private:
    void addRows();
    void addLastBackupLine();
    void showUnitSide(bool metres);

    void livescoreToggleSwitch_changeHandler(bool on);
    void unitToggleSwitch_changeHandler(bool on);
    void blackoutToggleSwitch_changeHandler(bool on);
    void stepStepper_changeHandler(int seconds);
    void onBackup();
    void onConfigureClubs();

    Toolkit::Toggle* livescoreToggleSwitch = nullptr;
    Toolkit::Toggle* unitToggleSwitch = nullptr;
    Stage::TextField* unitSideLabel = nullptr; // the side the unit switch stands on
    Toolkit::Toggle* blackoutToggleSwitch = nullptr;
    Toolkit::Stepper* stepStepper = nullptr;
};
