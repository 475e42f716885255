#pragma once

#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/place.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/core/object.hpp"

namespace engine {
class MeshRenderer;
}

namespace content {

// Every `add...` of the kit makes a child of `map`, which stands at the origin. Once all that stands still is there,
// `batchStatic` merges it.

/// A mesh with the materials of its slots, to be shared by many objects.
struct SceneryModel {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;

    explicit SceneryModel(MeshBuilder shape);
    engine::MeshRenderer& addTo(engine::Object& object) const;
};

/// `shape`, all of one stuff and colour.
MeshBuilder madeOf(Stuff::Slot stuff, engine::Color color, MeshBuilder shape);
/// A box with the middle of its underside at `foot`.
MeshBuilder block(engine::Vec3 size, engine::Vec3 foot = {});

engine::Object& addPlaced(engine::Object& map, std::string name, const Place& place);
/// Drawn only; it has no collider.
engine::Object& addScenery(engine::Object& map, std::string name, MeshBuilder shape, const Place& place = {});
/// The same for something that lies flat and so casts no shadow.
engine::Object& addFlatScenery(engine::Object& map, std::string name, MeshBuilder shape, const Place& place = {});
/// Shows `near` within `detailReach` metres of the nearest of it, and `afar` beyond, as far as the eye sees. Unless
/// `merged` is false, `batchStatic` merges both levels with those of the rest of the scenery.
void addLevels(engine::Object& object, float detailReach, engine::MeshRenderer& near, engine::MeshRenderer& afar,
               bool merged = true);
/// A box collider where `block` would be.
void addSolidBlock(engine::Object& object, engine::Vec3 size, engine::Vec3 foot = {});
/// Lettering on an upright face, read by someone who looks along the heading. `size` is in metres.
void addSignText(engine::Object& map, std::string text, const Place& place, float size,
                 engine::Color color = Livery::white);
/// The lettering's `size`, made smaller where the text would be wider than `width` (both in metres).
float signTextSize(std::string_view text, float size, float width);

} // namespace content
