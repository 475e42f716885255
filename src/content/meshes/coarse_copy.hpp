#pragma once

#include <memory>
#include <span>

namespace engine {
class Mesh;
}

namespace content {

/// A coarse copy of some sub-meshes of a mesh, as a stand-in for its shadow: the vertices within one cube of a grid
/// `cell` metres across become one, at their mean, and the triangles that this folds flat, or that come twice, go. It
/// has one sub-mesh, and is meant to be drawn from both sides.
std::shared_ptr<engine::Mesh> coarseCopy(const engine::Mesh& mesh, std::span<const int> subMeshes, float cell);

} // namespace content
