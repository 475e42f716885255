#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class TextMesh;
} // namespace engine

namespace game {

/// On a car to be painted: finds where its body paint is, and lays all of that paint out as one mesh, in the world, for
/// stamps to land on. It also lists the rims and tyres, by the names of their objects.
class paintHolder : public engine::Component {
public:
    static inline engine::StaticEvent<std::shared_ptr<engine::Mesh>> OnCreateMesh; ///< With the combined paint.

    std::shared_ptr<engine::Material> bodyPaint; ///< Every slot that holds it is paint.
    std::vector<engine::Ref<engine::MeshRenderer>> paintParts;
    std::vector<int> paintPartsId; ///< The slot of `bodyPaint` in each of `paintParts`.
    std::vector<engine::Ref<engine::MeshFilter>> filterRims, filterTires;
    std::vector<engine::Ref<engine::MeshRenderer>> paintRims, paintTires;
    engine::Ref<engine::TextMesh> plate;
    std::shared_ptr<engine::Material> rimMat; ///< Shared by the first four rims; null without rims.

    /// Puts the material in every paint slot.
    void setMainMat(const std::shared_ptr<engine::Material>& material);

private:
    void onCreate() override;
    void FindPaintParts();
    void CreateCombinedMeshCollider();
};

} // namespace game
