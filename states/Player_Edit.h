#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <array>

struct SqlResult;

// The player editor: a form of six fields for a new player or the one chosen on the
// player list. "Save" stores the player on the device and on the portal.
class Player_Edit : public Screen {
    Q_OBJECT
public:
    explicit Player_Edit(StateMachine* state);
    void init() override;

private:
    enum Field { FirstName, LastName, Email, Handicap, Gender, Phone, FieldCount };

    void CreateInputFields();
    void FillPlayerData();
    void loadPlayerCompleteHandler(const SqlResult& result);
    void onSave();
    void PublishPlayerToServer(const QString& playerRecord);

    Toolkit::TextInput* input(Field field) const { return m_inputs[field].input; }

    std::array<Chrome::Input, FieldCount> m_inputs;
};
