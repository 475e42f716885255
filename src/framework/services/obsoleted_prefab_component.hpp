#pragma once

#include "engine/core/component.hpp"

namespace qtx {

/// Marks a prefab that should no longer be used: it says so in the log and switches its object off.
class ObsoletedPrefabComponent : public engine::Component {
public:
    std::string comment; ///< What to use instead.

private:
    void onStart() override;
};

} // namespace qtx
