#pragma once

#include "core/Chrome.h"
#include "core/InRoundChrome.h"
#include "core/Screen.h"
#include "rules/ClubBag.h"

#include <array>

struct SqlResult;

// The club editor: name, model and manufacturer of a new club or of the club chosen in
// the golf bag, and its usual distance, set with a stepper and a slider that move
// together. "Save" stores the club and returns to the golf bag.
class Clubs_New : public Screen {
    Q_OBJECT
public:
    explicit Clubs_New(StateMachine* state);
    void init() override;

private:
    enum Field { Club, Model, Manufacturer, FieldCount };

    void CreateInputFields();
    void AddDistanceStepper();
    void FillPlayerData();
    void loadClubCompleteHandler(const SqlResult& result);
    void showForm(const ClubBag::ClubForm& form);
    void showDistance();
    void onBack();
    void onSave();
    void ondecreaseDistance();
    void onIncreaseDistance();
    void slider_changeHandler(int value);
    void onViewAllShotsWithCurrentClub();

    Toolkit::TextInput* input(Field field) const { return m_inputs[field].input; }

    std::array<Chrome::Input, FieldCount> m_inputs;
    ClubBag::DistanceStepper m_distance;
    Chrome::ButtonStepper m_stepper;
    Toolkit::Slider* slider = nullptr;
};
