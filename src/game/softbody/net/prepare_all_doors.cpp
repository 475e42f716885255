/*
 * Gathers the soft parts below this object and carries out the template steps that need more than
 * a single call on each fender. `find` has to run first, since the other steps walk the lists it
 * fills and `copyInvert` relies on the mirror links it sets.
 */
#include "game/softbody/net/prepare_all_doors.hpp"

#include "engine/physics/collider.hpp"
#include "engine/text/strings.hpp"

namespace game {
namespace {

using namespace engine;

/// The name of the left fender that this part mirrors, if it is a right one.
const char* mirroredName(const SimulateCloth& part) {
    return contains(part.name(), "fender_FR")   ? "fender_FL"
           : contains(part.name(), "fender_RR") ? "fender_RL"
                                                : nullptr;
}

} // namespace

void prepareAllDoors::find() {
    allCloth.clear();
    doors.clear();
    for (SimulateCloth* part : object().getAllInChildren<SimulateCloth>()) {
        allCloth.push_back(part);
        if (contains(part->name(), "fender"))
            doors.push_back(part);
        // The plain name is looked up under the same parent: `fender_FR_old` would be linked to
        // `fender_FL`, and without such a node its holder stays as it was.
        if (const char* name = mirroredName(*part))
            if (const Transform* left = part->transform().parent()->find(name))
                part->copyInvertPointsHolder = left->object().get<SimulateCloth>();
    }
}

void prepareAllDoors::calculateNewDistances() {
    for (const Ref<SimulateCloth>& part : doors) {
        part->calculateInitDistances();
        part->editorRayCollider = part->object().get<MeshCollider>();
    }
}

void prepareAllDoors::copyInvert() {
    for (const Ref<SimulateCloth>& part : allCloth)
        if (mirroredName(*part))
            part->copyInvertFromHolder();
}

} // namespace game
