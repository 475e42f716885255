#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Renderer;
struct Sprite;
class SpriteImage;
class Text;
} // namespace engine

namespace game {

class QVL_CarControllerV3;

/// An arrow on the HUD that points the way to the next checkpoint, kept inside the screen's edges, with its distance.
class CheckpointMarker : public engine::Component {
public:
    engine::Ref<engine::RectTransform> markerRoot;
    engine::Ref<engine::Graphic> markerImage; ///< The arrow; that of its own object unless set.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> playerCamera; ///< The main camera unless set.
    engine::Ref<engine::Text> distanceText;
    float edgeOffset = 50; ///< Canvas units kept from the parent's edges.
    bool rotateTowardsTarget = true;
    float rotationSpeed = 5; ///< Of the arrow's turn, per second.
    engine::Vec3 TargetOffset;
    bool ForwardDifferentColorMarker = false;
    engine::Color _markerDefaultColor = engine::Color::white;
    engine::Color _markerForwardColor = engine::Color::white;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void takeCar(QVL_CarControllerV3& car);
    engine::Vec2 clampedInParent(engine::Vec2 point);
    void turnArrow();

    engine::Ref<engine::RectTransform> _parentRect;
    engine::Vec2 _parentSize;
    engine::Vec2 _markerSize;
    bool _isVisible = true;
    bool parentSizeRead = false;
    engine::Ref<engine::Object> _car;
    float _distanceToCheckpoint = 0;
};

/// Metres from a checkpoint to the player's car, on a canvas that floats at the checkpoint.
class CheckpointDistanceText : public engine::Component {
public:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _text;

private:
    void onStart() override;
    void onUpdate() override;

    engine::Ref<engine::Object> _car;
};

/// Tells whether a checkpoint's renderer is in any camera's view.
class CheckpointVisual : public engine::Component {
public:
    bool visual() const;
};

/// Points at the leading opponent in a race against bots, round the edge of an area of the HUD.
class BotMarker : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> _icons; ///< At least two: the first is never shown.
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::Transform> pointerArrow;
    engine::Ref<engine::SpriteImage> _iconImage;
    float pointerRadius = 72; ///< Canvas units from the pointer's middle to its arrow.

    /// Missing opponents are passed over.
    void Initialize(const std::vector<engine::Ref<engine::Transform>>* opponents, engine::Transform* player);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void takeCar(QVL_CarControllerV3& car);
    engine::Transform* leader() const;

    std::vector<engine::Ref<engine::Transform>> _opponents;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Camera> _camera;
};

/// The HUD's holder of the pointer at the leading bot, shown in races against bots.
class BotMarkerView : public engine::Component {
public:
    engine::Ref<BotMarker> _marker;

    void Initialize(const std::vector<engine::Ref<engine::Transform>>* opponents, engine::Transform* player);
    void Show();
    void Hide();
};

/// The HUD's holder of the arrow to a checkpoint, for the modes that point the way to one.
class CheckpointMarkerView : public engine::Component {
public:
    engine::Ref<CheckpointMarker> _marker;

    /// Whether the arrow takes its other colour while the checkpoint is in view ahead.
    void Initialize(bool forwardDifferentColorMarker);
    void UpdateMarker(engine::Transform* target);
    void Hide();
};

} // namespace game
