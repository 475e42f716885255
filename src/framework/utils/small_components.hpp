#pragma once

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace qtx {

/// Destroys its object some time after being told to.
class DestroyWithDelay : public engine::Component {
public:
    float seconds = 3; ///< Game seconds from `OnStart`.

    /// Not a hook: bind it to an event.
    void OnStart() { object().destroy(seconds); }
};

/// Destroys its object when its time has run out.
class timedestroy : public engine::Component {
public:
    float time = 0; ///< Game seconds left.

private:
    void onUpdate() override {
        if (time > 0)
            time -= engine::Time::delta();
        else
            object().destroy();
    }
};

/// Marks an object of a road's path.
class RoadPathLinker : public engine::Component {};

} // namespace qtx
