#include "game/vehicles/car/skidmarks_manager.hpp"

#include "engine/render/effects/skid_strips.hpp"
#include "game/vehicles/car/ground_materials.hpp"

namespace game {

using namespace engine;

void QVL_SkidmarksManager::onCreate() {
    for (const GroundMaterialFrictions& ground : QVL_GroundMaterials::Instance()->frictions) {
        strips_.push_back(object().addChild("Skidmarks").add<SkidStrips>(marksPerGround));
        if (ground.skidmark)
            strips_.back()->setMaterial(ground.skidmark);
    }
}

int QVL_SkidmarksManager::AddSkidMark(Vec3 point, Vec3 normal, float intensity, float width, int lastIndex,
                                      int groundIndex) {
    // An index also tells its ground, so that a tyre which crosses onto another begins a new strip there.
    const int grounds = static_cast<int>(strips_.size());
    const int previous =
        lastIndex >= 0 && lastIndex % grounds == groundIndex ? lastIndex / grounds : SkidStrips::noMark;
    const int mark = strips_.at(groundIndex)->addMark(point, normal, intensity * opacityPerSlip, width, previous);
    return mark == SkidStrips::noMark ? mark : mark * grounds + groundIndex;
}

} // namespace game
