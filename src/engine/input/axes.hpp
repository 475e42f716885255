#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct AxisReading {
    float raw = 0;
    float smoothed = 0;
    bool held = false;    ///< Read as a button: pushed half way or more.
    bool wasHeld = false; ///< The same in the frame before.
};

/// The named axes and buttons, worked out from the devices once a frame.
class Axes {
public:
    Axes();

    void update(float seconds);
    /// Throws for a name that is not listed.
    const AxisReading& operator[](std::string_view name) const;

private:
    std::vector<AxisReading> readings_;
};

} // namespace engine
