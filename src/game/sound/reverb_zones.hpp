#pragma once

#include "engine/core/component.hpp"

namespace game {

class Bus;

/// The voice that is heard now and then in a gnome hole.
class gnomeController final : public engine::Component {
public:
    bool insideGnomeHole = false;
    float timeToGnomeVoice = 0;     ///< Seconds.
    float timeToGnomeVoiceMin = 10; ///< Seconds.
    float timeToGnomeVoiceMax = 20; ///< Seconds.

private:
    void onStart() override { drawWait(); }
    void onUpdate() override;
    void drawWait();

    bool resetGnome = false; ///< The wait has been drawn again since the car left.
};

/// Turns the echo up while the car is in a tunnel. The car's hull reports the triggers that mark them.
class reverbZone final : public engine::Component {
public:
    static constexpr const char* triggerTag = "reverbZone";

    static inline engine::Ref<reverbZone> instance;

    std::vector<engine::Ref<engine::Collider>> reverbZones; ///< Those that the car is in.
    std::vector<engine::Ref<engine::Collider>> gnomeZones;  ///< Those that are gnome holes; they overlap no other.
    engine::Ref<gnomeController> controllerGnome;
    engine::Ref<Bus> bus;

    void OnTriggerReverb(engine::Collider& collider);
    void OffTriggerReverb(engine::Collider& collider);
    /// Forgets where the car was.
    void repair();

private:
    void onCreate() override { instance = this; }

    void setInGnomeHole(bool inside);
};

/// On a trigger: switches the hub's tunnel acoustics on while the car is inside.
class reverbZoneTrigger final : public engine::Component {
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
