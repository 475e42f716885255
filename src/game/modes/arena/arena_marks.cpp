/*
 * Keeps a minimap mark for the arena entities that are enabled. An entity registers itself through
 * static calls that pass to the current EntityMarksLogic, which makes a view for it and stores the
 * two as a pair. Each late update then copies position, heading and health colour from entity to
 * view.
 */
#include "game/modes/arena/arena_marks.hpp"

#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/minimap.hpp"
#include "game/modes/arena/arena_views.hpp"

namespace game {

using namespace engine;

RectTransform& EntityView::RectTransform() const {
    // The engine:: prefix is needed, as the plain name means this method here.
    return object().require<engine::RectTransform>();
}

void EntityView::SetColor(Color color) {
    if (_image)
        _image->setColor(color);
}

Vec3 EntityToMinimapComponent::EulerAngles() const {
    return transform().euler();
}

void EntityToMinimapComponent::onEnable() {
    EntityMarksLogic::RegisterEntity(*this);
}

void EntityToMinimapComponent::onDisable() {
    EntityMarksLogic::UnregisterEntity(*this);
}

void EntityMarksLogic::RegisterEntity(EntityToMinimapComponent& entity) {
    // An entity enabled before the logic exists gets no mark until it is enabled again, so the
    // logic has to be created first.
    if (_instance)
        _instance->add(entity);
}

void EntityMarksLogic::UnregisterEntity(EntityToMinimapComponent& entity) {
    if (_instance)
        _instance->remove(entity);
}

miniMapController* EntityMarksLogic::minimap() {
    // Inactive objects count too, so a hidden HUD is still found. A failed search is repeated on
    // the next call.
    if (!_miniMapController)
        _miniMapController = Object::findAny<miniMapController>(Inactive::Include);
    return _miniMapController.get();
}

Vec2 EntityMarksLogic::placeOf(Vec3 world) {
    const miniMapController* map = minimap();
    if (!map)
        return Vec2(0);
    const Vec3 place = map->GetMinimapPosition(world);
    return {place.x, place.y};
}

engine::RectTransform* EntityMarksLogic::parent() {
    if (_entitiesParent)
        return _entitiesParent.get();
    // On the HUD's map picture, which scrolls under the player's arrow.
    const miniMapController* map = minimap();
    if (!map || !map->minimap)
        return nullptr;
    _entitiesParent = map->minimap->object().addChild("Arena marks").getOrAdd<engine::RectTransform>();
    return _entitiesParent.get();
}

void EntityMarksLogic::add(EntityToMinimapComponent& entity) {
    engine::RectTransform* holder = parent();
    if (!_entityViewPrefab || !holder)
        return;
    Object& made = _entityViewPrefab.instantiate(&holder->transform());
    EntityView& view = made.require<EntityView>();
    // Placed at once; heading and colour wait for the next late update.
    view.RectTransform().setAnchoredPosition(placeOf(entity.WorldPosition()));
    // Duplicates are not checked for: an entity added twice has two marks, and remove takes both.
    _entities.push_back({view, entity});
}

void EntityMarksLogic::remove(const EntityToMinimapComponent& entity) {
    // Runs backwards, since erasing shifts just the pairs already visited. With three pairs it
    // visits 2, 1, 0, and an empty list ends it at once.
    for (auto pair = _entities.size(); pair-- > 0;) {
        if (_entities[pair].EntityToMinimapComponent.get() != &entity)
            continue;
        // The view may already be gone, but its pair still has to be erased.
        if (_entities[pair].EntityView)
            _entities[pair].EntityView->object().destroy();
        _entities.erase(_entities.begin() + static_cast<std::ptrdiff_t>(pair));
    }
}

void EntityMarksLogic::onLateUpdate() {
    for (const Entity& pair : _entities) {
        EntityToMinimapComponent* entity = pair.EntityToMinimapComponent.get();
        EntityView* view = pair.EntityView.get();
        if (!entity || !view)
            continue;
        view->RectTransform().setAnchoredPosition(placeOf(entity->WorldPosition()));
        const Vec3 euler = view->transform().localEuler();
        // Turns the mark about z alone: a yaw of 0 gives 180, 90 gives 90 and 270 gives -90.
        view->transform().setLocalEuler({euler.x, euler.y, 180 - entity->EulerAngles().y});
        // Health is polled here, so an entity without a health controller keeps the prefab's
        // colour.
        if (_healthColorSo && entity->HealthController)
            view->SetColor(_healthColorSo->GetColor(entity->HealthController->HealthPercentage()));
    }
}

} // namespace game
