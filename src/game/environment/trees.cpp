/*
 * Swaps tree models by moving them along z: a model at local z 0 counts as shown, any other as
 * hidden. The group's box trades the one far model for single ones, and a tree's own box trades
 * its single model for the detailed one. Leaving a box brings the coarser model back.
 */
#include "game/environment/trees.hpp"

#include "engine/physics/collider.hpp"

namespace game {

using namespace engine;

namespace {

// The exact comparison works because show() writes a plain 0.
bool isShown(const Ref<Transform>& model) {
    return model && model->localPosition().z == 0;
}

void show(const Ref<Transform>& model) {
    if (model)
        model->setLocalPosition({});
}

void hide(const Ref<Transform>& model, float z = treesManager::hiddenZ) {
    if (model)
        model->setLocalPosition({0, 0, z});
}

} // namespace

void treesManager::repair() {
    for (treeGroup& group : tree) {
        for (int i = 0; i < treeGroup::trees; ++i) {
            hide(group.lod0[i], repairedHiddenZ);
            hide(group.lod1[i], repairedHiddenZ);
        }
        show(group.allLod);
    }
}

void treeHoldCollider::onCreate() {
    if (auto* box = object().get<BoxCollider>())
        box->setSize(box->size() * mulptilierScale);
}

// Null when the manager is not there or either index is out of range, so a bad id stops a group
// trigger too.
treeGroup* treeHoldCollider::myGroup() const {
    if (!manager || group < 0 || group >= static_cast<int>(manager->tree.size()) || id < 0 || id >= treeGroup::trees)
        return nullptr;
    return &manager->tree[group];
}

void treeHoldCollider::enter() {
    treeGroup* trees = myGroup();
    if (!trees)
        return;
    if (bigCol) {
        // A tree's own box may have fired first; its detailed model is then on show and is left
        // alone.
        for (int i = 0; i < treeGroup::trees; ++i)
            if (!isShown(trees->lod0[i])) {
                show(trees->lod1[i]);
                hide(trees->lod0[i]);
            }
    } else {
        hide(trees->lod1[id]);
        show(trees->lod0[id]);
    }
    hide(trees->allLod);
}

void treeHoldCollider::exit() {
    treeGroup* trees = myGroup();
    if (!trees)
        return;
    if (bigCol) {
        show(trees->allLod);
    } else {
        show(trees->lod1[id]);
        hide(trees->lod0[id]);
    }
}

} // namespace game
