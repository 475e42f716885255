#pragma once

#include "engine/math/rotation.hpp"
#include "engine/platform/image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Mesh;

/// A picture thrown along a box onto a surface, as paint on a car body. Its forward axis points into the surface; seen
/// along it, the picture's right is the box's right and its top the box's up.
struct ProjectedDecal {
    Pose pose;              ///< The middle of the box, in the space of the mesh's vertices.
    Vec2 halfSize{0.5f};    ///< Metres from the middle to the box's sides; a negative one mirrors the picture.
    float halfDepth = 0.5f; ///< Metres in front of and behind the middle that it reaches.
    const Image* picture = nullptr;
    Color tint = Color::white; ///< Multiplies the picture.
    /// Faces turned further than this from the box's back get none: the cosine of that angle.
    float leastFacing = 0.1f;
    /// Samples the picture four times in a texel where it is finer than the texture, for smooth edges; off, painting
    /// is about three times as quick, as for a preview that is repainted while it moves.
    bool smoothEdges = true;
};

/// Paints the decal into `target`, the texture of `mesh`, at every place of the mesh that the box holds, through the
/// mesh's UVs: the picture follows the surface however it bends or is cut up in the texture. Texels a little outside
/// each triangle are painted too, so that no seam shows where the texture is filtered. Returns the texels changed.
Texture::Region paintProjectedDecal(Image& target, const Mesh& mesh, const ProjectedDecal& decal);

} // namespace engine
