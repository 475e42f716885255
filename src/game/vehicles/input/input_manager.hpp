#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "engine/input/key.hpp"
#include "game/vehicles/input/inputs.hpp"

#include <optional>
#include <string_view>

namespace game {

/// Reads the driver's controls from the source that the driving settings choose.
class QVL_InputManager {
public:
    /// Fills and returns the one shared record. A field that the source does not write keeps its value.
    static QVL_Inputs& GetInputs();

    // While the player types into a field, keys go down only for that field.
    static bool GetKeyDown(engine::Key key);
    static bool GetKeyUp(engine::Key key);
    static bool GetKey(engine::Key key);

    // A button without a name is never pressed.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetButton(std::string_view name);

    /// How the steering keys are held, -1..1; nothing while they rest, which leaves the steering to a touch control.
    static std::optional<float> keyboardSteering();

private:
    static inline engine::PerRun<QVL_Inputs> inputs; ///< For one run of the game.
};

} // namespace game
