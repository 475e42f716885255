/*
 * Looks after a renderer's material slots, its place in `RenderLists` and the test of whether a
 * camera sees it. `onEnable` and `onDisable` keep `listIndex_` equal to the renderer's place in
 * the list, which lets it leave without a search.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/render_lists.hpp"

namespace engine {

std::shared_ptr<Material> Renderer::material(int slot) const {
    return slot >= 0 && slot < std::ssize(materials_) ? materials_[slot] : nullptr;
}

void Renderer::setMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot >= std::ssize(materials_))
        materials_.resize(slot + 1);
    // Slots skipped by the resize stay null; a negative slot makes `at` throw.
    materials_.at(slot) = std::move(material);
}

const std::shared_ptr<Material>& Renderer::ownMaterial(int slot) {
    if (!material(slot))
        throw std::out_of_range(fmt::format("\"{}\" has no material in slot {}", name(), slot));
    ownCopies_.resize(materials_.size());
    // Copies only if the slot does not already hold this renderer's own copy, so a material
    // assigned since is copied anew and the shared one stays unchanged.
    if (ownCopies_[slot].lock() != materials_[slot])
        ownCopies_[slot] = materials_[slot] = materials_[slot]->copy();
    return materials_[slot];
}

const std::vector<std::shared_ptr<Material>>& Renderer::ownMaterials() {
    for (int slot = 0; slot < std::ssize(materials_); ++slot)
        if (materials_[slot])
            ownMaterial(slot);
    return materials_;
}

bool Renderer::isVisible() const {
    return isRunning() && casterDetail != CasterDetail::Coarse &&
           std::ranges::any_of(engineSystem<RenderLists>().cameras, [this](const Camera* camera) {
               const View view = camera->view();
               const Bounds box = bounds();
               return isShownFrom(view.position()) && view.frustum.touches(box) &&
                      camera->reaches(object().layer(), box, view.position());
           });
}

bool Renderer::isShownFrom(Vec3 eye) const {
    // Bit n of `lodLevels_` stands for level n: with a value of 6 the renderer shows at levels 1
    // and 2 but not at 0. Without a running group it shows at any distance.
    return !lodGroup_ || !lodGroup_->isRunning() || (lodLevels_ >> lodGroup_->levelFrom(eye) & 1);
}

void Renderer::onEnable() {
    std::vector<Renderer*>& all = engineSystem<RenderLists>().renderers;
    listIndex_ = static_cast<int>(all.size());
    all.push_back(this);
}

void Renderer::onDisable() {
    if (listIndex_ < 0)
        return;
    std::vector<Renderer*>& all = engineSystem<RenderLists>().renderers;
    // The last renderer takes over the free place: leaving place 1 of A, B, C, D gives A, D, C. If
    // this one is itself the last, the line writes its own index, so the reset to -1 must come at
    // the end.
    all.back()->listIndex_ = listIndex_;
    all[listIndex_] = all.back();
    all.pop_back();
    listIndex_ = -1;
}

} // namespace engine
