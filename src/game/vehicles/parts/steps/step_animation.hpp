#pragma once

#include "engine/core/component.hpp"
#include "engine/math/curve.hpp"

#include <string>
#include <vector>

namespace game {

/// A part that moves on command. It holds named systems of steps; a press of a system's index starts it when idle,
/// pauses it when playing and resumes it when paused.
class StepAnimation : public engine::Component {
public:
    /// What a step's curve is unless the template gives another: from (0, 0) straight to (1, 1).
    static engine::Curve straightLine() { return engine::Curve::linear({{0, 0}, {1, 1}}); }

    virtual void PlaySystem(int systemIndex) = 0;
    virtual void Pause() = 0;
    virtual int GetSystemCount() const = 0;
    /// In order; "" for a system without a name.
    virtual std::vector<std::string> GetSystemNames() const = 0;
    /// For log lines.
    virtual const char* typeName() const = 0;
};

/// The names of any list of systems.
template <class System>
std::vector<std::string> namesOf(const std::vector<System>& systems) {
    std::vector<std::string> names;
    for (const System& system : systems)
        names.push_back(system.Name);
    return names;
}

} // namespace game
