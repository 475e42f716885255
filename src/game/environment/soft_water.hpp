#pragma once

#include "engine/core/component.hpp"

#include <array>

namespace engine {
class MeshRenderer;
}

namespace game {

/// Two patches of rippling water that take the place of the flat tiles the car drives into, so that the car always
/// has a patch under it and the one it came from stays as it was left. Large and small water each have their own pair.
class softWater final : public engine::Component {
public:
    static inline engine::Ref<softWater> instance;

    std::array<engine::Ref<engine::MeshRenderer>, 2> lodWater; ///< The large tiles that carry a patch now, hidden.
    std::array<engine::Ref<engine::Transform>, 2> soft;        ///< The large patches.
    int n = 0;                                                 ///< The patch placed last.
    std::array<engine::Ref<engine::MeshRenderer>, 2> lodWaterSmall;
    std::array<engine::Ref<engine::Transform>, 2> softSmall;
    int nSmall = 0;

    /// The car has driven into the large tile of `oth`.
    void replaceSoftWater(engine::Collider& oth);
    void replaceSoftWaterSmall(engine::Collider& oth);

private:
    void onCreate() override { instance = this; }
};

} // namespace game
