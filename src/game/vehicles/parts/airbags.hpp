#pragma once

#include "engine/core/object.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

/// The bags in the cabin: they burst open in a crash, hold for a moment, and sag until the car is repaired.
class airbags final : public engine::Component {
public:
    /// The blend shapes of every bag's mesh.
    enum Shape { Folded, Inflated, Deflated };

    static constexpr const char* messagePath = "msg/airbags/msg0";

    /// "Airbag1" is a front bag, "Airbag2" and "Airbag3" are side bags. All are hidden at first.
    std::vector<engine::Ref<engine::MeshRenderer>> bags;
    float maxWaitTime = 0.5f; ///< Seconds that a bag stays full.

    /// They open in the next frame, unless they are still at work.
    void PlayAirbags();
    void hide();
    bool areShown() const;

private:
    enum class Stage { Idle, Unfolding, Waiting, Deflating };

    /// Weights run from 0 to 100.
    struct Bag {
        Stage stage = Stage::Idle;
        bool isSide = false;
        float offVal = 100;     ///< Of `Folded`.
        float onVal = 0;        ///< Of `Inflated`.
        float usedVal = 0;      ///< Of `Deflated`.
        float usedValSpeed = 0; ///< Weight per second.
        float waitTime = 0;     ///< Seconds left.
    };

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    void open();
    void advance(Bag& bag) const;
    void show(const Bag& bag, engine::MeshRenderer& renderer) const;

    std::vector<Bag> states_; ///< For each of `bags`.
    bool nowPreWaiting = false;
    float tim = 0;       ///< The wobble's phase in radians.
    float amplitude = 0; ///< Of the wobble, in metres.
};

} // namespace game
