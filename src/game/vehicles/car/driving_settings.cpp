#include "game/vehicles/car/driving_settings.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/system.hpp"
#include "game/vehicles/car/ground_materials.hpp"

namespace game {

using namespace engine;

namespace {

/// Holds on to an asset, so that it stays the same one through every scene of the run.
template <class Asset>
class KeptAsset final : public System {
public:
    const std::shared_ptr<Asset>& get() {
        if (!asset_)
            asset_ = Resources::load<Asset>(Asset::path);
        return asset_;
    }

private:
    std::shared_ptr<Asset> asset_;
};

} // namespace

QVL_Settings* QVL_Settings::Instance() {
    return engineSystem<KeptAsset<QVL_Settings>>().get().get();
}

std::shared_ptr<QVL_GroundMaterials> QVL_GroundMaterials::Instance() {
    return engineSystem<KeptAsset<QVL_GroundMaterials>>().get();
}

} // namespace game
