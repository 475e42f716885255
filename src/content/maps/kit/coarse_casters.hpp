#pragma once

#include <memory>

namespace engine {
class Mesh;
class MeshRenderer;
class Object;
} // namespace engine

namespace content {

// Where the quality asks for coarse shadow casters, a thing casts its shadow through a child "Shadow" that is never
// drawn in view, and its own renderer casts none.

/// Casts through `mesh`, in the object's space.
engine::MeshRenderer& addShadowCaster(engine::Object& object, engine::MeshRenderer& fine,
                                      std::shared_ptr<engine::Mesh> mesh);
/// Casts through a coarse copy of the opaque parts of the object's own mesh (the vertices within each cube of `cell`
/// metres made one), made again whenever something bends that mesh (a dent, a crumple, a ripple), though not more
/// often than ten times a second. Nothing happens for an object whose renderer casts no shadow.
void addBentShadow(engine::Object& object, float cell = 0.16f);
/// Draws a thing that dents, of one opaque material, beyond `reach` metres of its nearest point (before the quality's
/// `detailReach`) as a coarse copy of its own mesh, made as `addBentShadow` makes one and again as it bends, so that a
/// dent larger than `cell` still shows from afar. Call it after `addBentShadow`: the copy casts as the thing does, and
/// is the shadow's own where that is as coarse. The copy carries no texture coordinates, so the material must be one
/// that needs none.
engine::MeshRenderer& addBentFarLevel(engine::Object& object, float reach, float cell);

} // namespace content
