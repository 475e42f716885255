#pragma once

#include "engine/core/object.hpp"

#include <array>
#include <vector>

namespace game {

/// Four trees drawn as one model from afar, with a single model and a detailed one for each. A model is shown at its
/// local origin and put out of sight along z.
struct treeGroup {
    static constexpr int trees = 4;

    engine::Ref<engine::Transform> allLod;                  ///< The four as one.
    std::array<engine::Ref<engine::Transform>, trees> lod0; ///< Detailed, to be hit.
    std::array<engine::Ref<engine::Transform>, trees> lod1; ///< Single.
};

/// The groups of trees of a scene.
class treesManager final : public engine::Component {
public:
    static constexpr float hiddenZ = -5000;          ///< Metres, of a model that is not in use.
    static constexpr float repairedHiddenZ = -10000; ///< The same, after a repair.

    std::vector<treeGroup> tree;

    /// Every group back to its one far model.
    void repair();
};

/// A trigger tagged "treeBox" about a tree, or about a whole group, that swaps the models as the car comes and goes.
class treeHoldCollider final : public engine::Component {
public:
    engine::Ref<treesManager> manager;
    int group = 0;                 ///< In the manager's list.
    int id = 0;                    ///< Of the tree in its group, 0..3.
    bool bigCol = false;           ///< It is about the whole group.
    float mulptilierScale = 1.33f; ///< On its box, to take the car in a little early.

    void enter();
    void exit();

private:
    void onCreate() override;

    treeGroup* myGroup() const;
};

} // namespace game
