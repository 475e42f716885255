/*
 * Moves the older of two rippling patches onto the flat tile just entered and hides that tile,
 * with the same steps run on separate state for large and small water.
 */
#include "game/environment/soft_water.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Vec3 largePatchOffset{5, 0, 5}; // Metres from the tile's origin to the middle of its patch.
constexpr Vec3 largePatchTurn{0, 180, 0}; // Degrees.
constexpr Vec3 smallPatchOffset{-5, 0, -5};

struct Pair {
    std::array<Ref<MeshRenderer>, 2>& tiles;
    std::array<Ref<Transform>, 2>& patches;
    int& last;
};

void moveOnto(Collider& tileCollider, Pair pair, Vec3 offset, Vec3 turn) {
    MeshRenderer* tile = tileCollider.object().get<MeshRenderer>();
    if (!tile)
        return;
    // A tile that already carries a patch is left alone, or the second patch would land on it too.
    for (const Ref<MeshRenderer>& carrier : pair.tiles)
        if (carrier.get() == tile)
            return;
    // Both go back on first, as the tile about to drop out of the pair would otherwise stay
    // hidden.
    for (const Ref<MeshRenderer>& carrier : pair.tiles)
        if (carrier)
            carrier->setEnabled(true);
    // With last at 0, slot 1 is taken: its patch moves here while patch 0 stays on its own tile.
    pair.last = 1 - pair.last;
    pair.tiles[pair.last] = tile;
    for (const Ref<MeshRenderer>& carrier : pair.tiles)
        if (carrier)
            carrier->setEnabled(false);
    if (Transform* patch = pair.patches[pair.last].get()) {
        patch->setParent(&tile->transform());
        patch->setLocalPosition(offset);
        patch->setLocalEuler(turn);
    }
}

} // namespace

void softWater::replaceSoftWater(Collider& oth) {
    moveOnto(oth, {lodWater, soft, n}, largePatchOffset, largePatchTurn);
}

void softWater::replaceSoftWaterSmall(Collider& oth) {
    moveOnto(oth, {lodWaterSmall, softSmall, nSmall}, smallPatchOffset, {});
}

} // namespace game
