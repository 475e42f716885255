#pragma once

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/view.hpp"

namespace engine {

class LodGroup;

/// Something that cameras draw while it is running: a mesh, with one material for each sub-mesh. A material beyond the
/// last sub-mesh draws that one again; an empty slot draws nothing.
///
/// A subclass that overrides `onEnable` or `onDisable` must call this class's too.
class Renderer : public Component {
public:
    struct Geometry {
        const Mesh* mesh = nullptr; ///< Null for nothing. It must stay as it is until the next call of `geometry`.
        Mat4 matrix;                ///< From the mesh to the world.
    };

    /// Which shadow casters a renderer stands for. A coarse one is never drawn in view, and casts only where the
    /// quality asks for coarse casters; a fine one casts only where it does not.
    enum class CasterDetail { Any, Fine, Coarse };

    bool castsShadows = true; ///< With its opaque materials.
    CasterDetail casterDetail = CasterDetail::Any;
    bool receivesShadows = true; ///< Of the sun; other lights cast none.
    bool usesReflections = true; ///< Off: it mirrors only the plain ambient light, as suits a cabin seen from inside.
    int sortingOrder = 0;        ///< Added to its materials' `order`.
    Color tint = Color::white;   ///< Multiplies the vertex colours; renderers that differ only in this share a draw.

    /// Shared with whoever else uses them.
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    /// Null for a slot that does not exist.
    std::shared_ptr<Material> material(int slot = 0) const;
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    void setMaterial(std::shared_ptr<Material> material, int slot = 0);
    /// Puts a copy in the slot the first time, and gives that same copy to all who ask until another material is
    /// assigned. Throws for an empty slot.
    const std::shared_ptr<Material>& ownMaterial(int slot = 0);
    const std::vector<std::shared_ptr<Material>>& ownMaterials();

    /// In the world, round all that it draws.
    virtual Bounds bounds() const = 0;
    /// Called for each camera that sees its bounds or may see its shadow, so the mesh can be built for that view.
    /// It must not enable or disable anything.
    virtual Geometry geometry(const View& view) = 0;

    /// Whether it is running and in the view of any running camera. Needs no `Graphics`.
    bool isVisible() const;
    /// False if it belongs to a level of detail that is not the one shown from there.
    bool isShownFrom(Vec3 eye) const;
    bool hasLevelsOfDetail() const { return static_cast<bool>(lodGroup_); }
    /// Null without levels of detail.
    const LodGroup* lodGroup() const { return lodGroup_.get(); }
    /// One bit for each level of its group that it is part of.
    std::uint32_t lodLevels() const { return lodLevels_; }

protected:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;

private:
    friend class LodGroup;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> ownCopies_;
    Ref<LodGroup> lodGroup_;
    std::uint32_t lodLevels_ = 0;
    int listIndex_ = -1;
};

} // namespace engine
