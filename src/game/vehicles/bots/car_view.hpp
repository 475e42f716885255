#pragma once

#include "engine/core/object.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

class HealthController;
class WheelColliderCarController;

/// Which wheel collider a wheel mesh follows.
enum class WheelType { LeftFront, RightFront, LeftRear, RightRear, Other };

struct WheelColliderAndViewMap {
    engine::Ref<engine::Transform> WheelView;
    WheelType wheelType = WheelType::Other;
};

/// The wheel meshes of a bot or traffic car.
class WheelsView : public engine::Component {
public:
    std::vector<WheelColliderAndViewMap> _wheelColliderAndViewMap;

    std::span<const WheelColliderAndViewMap> Wheels() const { return _wheelColliderAndViewMap; }
};

struct GlassMeshIndexMap {
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    int MaterialIndex = 0;
};

/// The glass of a bot car: whole, cracked or shattered.
class GlassView : public engine::Component {
public:
    float _glassTransparentOriginal = 0.35f; ///< The transparency that a repair gives back.
    engine::Ref<engine::MeshRenderer> _frontGlassMeshRenderer;
    int _frontGlassMaterialIndex = 0;
    std::vector<GlassMeshIndexMap> _glassMeshIndexMap; ///< The other panes.

    void RestoreFrontGlass();
    void RestoreOtherGlass();
    void RestoreGlass();
    void DestructFrontGlass();
    void DestructOtherGlass();
    void CrashFrontGlass();
    void CrashOtherGlass();
};

/// The brake lights of a bot car.
class BacklightsView : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    int _materialIndex = 0;

    void EnableBacklights();
    void DisableBacklights();

private:
    void onStart() override;
};

/// Brings a bot car's looks to life: it adds the mediators that light the brake lights, crack the glass and turn the
/// wheels.
class CarView : public engine::Component {
public:
    engine::Ref<WheelsView> _wheelsView;
    engine::Ref<GlassView> _glassView;
    engine::Ref<BacklightsView> _backlightsView;
    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<HealthController> _healthController;

private:
    void onCreate() override;
};

/// Lights the brake lights while the brain brakes.
class BotBacklightMediator : public engine::Component {
public:
    void Initialize(WheelColliderCarController* carController, BacklightsView* backlightsView);

private:
    void onUpdate() override;

    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<BacklightsView> _backlightsView;
    bool _backlightsEnabled = false;
};

/// Cracks the glass below half health, and mends it above.
class BotGlassMediator : public engine::Component {
public:
    void Initialize(HealthController* healthController, GlassView* glassView);

private:
    void onUpdate() override;

    engine::Ref<HealthController> _healthController;
    engine::Ref<GlassView> _glassView;
    bool _glassDestructed = false;
};

/// Turns the wheel meshes as their wheel colliders turn; with `_changePosition` they also move with the suspension.
class BotWheelsMediator : public engine::Component {
public:
    void Initialize(WheelsView* wheelsView, WheelColliderCarController* carController, bool changePosition);

private:
    void onUpdate() override;

    engine::Ref<WheelsView> _wheelsView;
    engine::Ref<WheelColliderCarController> _carController;
    bool _changePosition = false;
};

/// Spins the wheel meshes of a car from the distance that it travels, always forwards.
class WheelRotationController : public engine::Component {
public:
    void Initialize(WheelsView* wheelsView, float wheelsRadius);

private:
    void onUpdate() override;

    float _wheelsRadius = 0.33f; ///< Metres.
    engine::Ref<WheelsView> _wheelsView;
    engine::Vec3 _lastPosition{0};
};

} // namespace game
