#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class RectTransform;
class SpriteImage;
} // namespace engine

namespace game {

class EntityToMinimapComponent;
class HealthController;
class miniMapController;
struct HealthColorSO;

/// One mark on the minimap.
class EntityView : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> _image;

    engine::RectTransform& RectTransform() const;
    void SetColor(engine::Color color);
};

/// Puts a thing of the arena on the minimap while it is enabled.
class EntityToMinimapComponent : public engine::Component {
public:
    engine::Ref<game::HealthController> HealthController;

    engine::Vec3 WorldPosition() const { return transform().position(); }
    engine::Vec3 EulerAngles() const;

private:
    void onEnable() override;
    void onDisable() override;
};

/// The minimap marks of the arena's bots: where they are, which way they face, and how hurt they are.
class EntityMarksLogic : public engine::Component {
public:
    struct Entity {
        engine::Ref<game::EntityView> EntityView;
        engine::Ref<game::EntityToMinimapComponent> EntityToMinimapComponent;
    };

    static inline engine::Ref<EntityMarksLogic> _instance;

    engine::Ref<engine::RectTransform> _entitiesParent; ///< A new child of the HUD's map picture, unless set.
    engine::Prefab _entityViewPrefab;
    engine::Ref<miniMapController> _miniMapController; ///< The HUD's, unless set.
    std::shared_ptr<const HealthColorSO> _healthColorSo;

    static void RegisterEntity(EntityToMinimapComponent& entity);
    static void UnregisterEntity(EntityToMinimapComponent& entity);

private:
    void onCreate() override { _instance = *this; }
    void onDestroy() override { _entities.clear(); }
    void onLateUpdate() override;
    void add(EntityToMinimapComponent& entity);
    void remove(const EntityToMinimapComponent& entity);
    miniMapController* minimap();
    engine::RectTransform* parent();
    engine::Vec2 placeOf(engine::Vec3 world);

    std::vector<Entity> _entities;
};

} // namespace game
