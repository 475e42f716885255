#pragma once

#include "game/softbody/net/simulate_cloth.hpp"

namespace game {

/// Masses on springs, moved step by step with nothing to collide with. Too stiff a net for its masses flies apart.
class softBody final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> nodes;
    std::vector<float> mass;            ///< kg, for each node.
    std::vector<engine::Vec3> velocity; ///< m/s, for each node.
    float stiffness = 0;                ///< N/m.
    std::vector<bm> beams;              ///< By node.
    std::vector<dst> distances;         ///< Their rest lengths.
    engine::Vec3 gravity;               ///< m/s².
    engine::Ref<SimulateCloth> cloth;   ///< What `copyData` takes nodes and beams from.

    void copyData();
    void sim(float dt);

private:
    void onPhysicsStep() override;
};

} // namespace game
