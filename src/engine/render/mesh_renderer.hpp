#pragma once

#include "engine/render/renderer.hpp"

namespace engine {

/// Holds an object's mesh.
class MeshFilter final : public Component {
public:
    explicit MeshFilter(std::shared_ptr<Mesh> mesh = nullptr) : mesh_(std::move(mesh)) {}

    /// Shared with whoever else uses it; may be null.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// Takes a copy the first time (an empty mesh if there is none), and gives that same copy to all who ask until
    /// another mesh is assigned.
    const std::shared_ptr<Mesh>& ownMesh();

private:
    int priority() const override { return enginePriority; }

    std::shared_ptr<Mesh> mesh_;
    std::weak_ptr<Mesh> ownCopy_;
};

/// Draws the mesh of its object's `MeshFilter`.
class MeshRenderer final : public Renderer {
public:
    /// 0..100 for none to all of the mesh's blend shape; values beyond that extrapolate.
    float blendWeight(int shape) const;
    void setBlendWeight(int shape, float weight);

    /// The filter's mesh with the blend shapes applied; null without one.
    const Mesh* drawnMesh() const;
    Bounds bounds() const override;
    Geometry geometry(const View& view) override;

private:
    struct Blending {
        std::vector<float> weights;
        Mesh result;
        std::weak_ptr<const void> source; ///< The identity and version of the mesh that `result` was made from.
        std::uint32_t sourceVersion = 0;
        bool weightsChanged = false;
    };

    const Mesh& blended(const Mesh& source) const;

    mutable Ref<MeshFilter> filter_;
    std::unique_ptr<Blending> blending_;
};

/// Gives the object a filter and a renderer.
MeshRenderer& addMesh(Object& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
MeshRenderer& addMesh(Object& object, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);

} // namespace engine
