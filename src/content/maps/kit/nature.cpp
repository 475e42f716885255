/*
 * Builds trees and rocks out of generated shapes and puts them on a map with their colliders.
 * treeShape picks a spruce or a broadleaf in a near or a far form, addTreeModel makes the model
 * for a kind and distance once and shares it, and addTree and addTreeGroup set those models behind
 * distance levels. A group also registers with a treesManager, and its trigger boxes refer back to
 * that entry by index. Rocks are spheres pushed out of shape by a seed, so one seed gives one
 * stone.
 */
#include "content/maps/kit/nature.hpp"

#include "content/cars/made_once.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/mesh_utilities.hpp"
#include "game/environment/trees.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/collision_manager.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float nearReach = 135; // Metres within which a tree has its full shape.
constexpr float farReach = 1200;
// The colliders use this radius as it is, while the drawn trunk tapers from 0.36 m at its lower
// end to 0.18 m at its top.
constexpr float trunkRadius = 0.3f;

enum class Distance { Near, Far };

/// Moves each vertex by up to `amount`, and those in one place alike.
MeshBuilder roughened(MeshBuilder shape, float amount, float seed) {
    // The noise depends on position and seed alone, so a vertex that several facets repeat moves
    // as one and no crack opens between them.
    for (MeshBuilder::Vertex& vertex : shape.vertices) {
        const Vec3 at = vertex.position * 1.7f + seed;
        const Vec3 shift(noise(at.y + 9, at.z + at.x), noise(at.z + 31, at.x + at.y), noise(at.x + 57, at.y + at.z));
        vertex.position += (shift * 2.f - 1.f) * amount;
    }
    return shape;
}

/// Dark below and sunlit on top, as if it shaded itself.
MeshBuilder leafy(MeshBuilder shape, Color below, Color above) {
    // The bounds are those of the part passed in, so each of the two far spruce cones runs through
    // the whole gradient by itself.
    const Bounds bounds = shape.bounds();
    for (MeshBuilder::Vertex& vertex : shape.vertices) {
        vertex.color = lerp(below, above, inverseLerp(bounds.min.y, bounds.max.y, vertex.position.y));
        vertex.normal = normalized(vertex.normal + Axis::up * 0.55f);
    }
    return shape;
}

// It starts 0.8 m below the ground, so that its foot stays covered on a slope.
MeshBuilder trunk(float height, Distance distance) {
    return lathe({{trunkRadius * 1.2f, -0.8f}, {trunkRadius * 0.6f, height}}, distance == Distance::Near ? 6 : 3, 130)
        .tint(Color::hex(0x6A5039));
}

MeshBuilder spruce(Distance distance) {
    constexpr Color below = Color::hex(0x2A5536);
    constexpr Color above = Color::hex(0x56894F);
    // Two stacked cones without a trunk replace the six tiers; they end at 13 m, as the top tier
    // does, so the outline keeps its height at the switch.
    if (distance == Distance::Far)
        return leafy(lathe({{3.2f, 0.8f}, {1.5f, 7.5f}}, 5, 90), below, above)
            .add(leafy(lathe({{2.1f, 6}, {0, 13}}, 5, 90), below, above));
    MeshBuilder tree = trunk(4, distance);
    // Each tier starts below the tip of the one before: the first spans 1.7 to 5.6 m and the
    // second starts at 3.38 m. The last has a radius of 1 m and ends at 10.1 + 3.9 - 1 = 13 m.
    for (int tier = 0; tier < 6; ++tier) {
        const float radius = 3.3f - 0.46f * tier;
        const float y = 1.7f + 1.68f * tier;
        const MeshBuilder skirt = lathe({{0, y + 0.6f}, {radius, y}, {0, y + 3.9f - 0.2f * tier}}, 9, 60);
        tree.add(leafy(roughened(skirt, radius * 0.2f, tier), below, above).turn({0, 25.f * tier, 0}));
    }
    return tree;
}

/// Clumps of leaves that together fill an egg of the given half sizes.
MeshBuilder broadleaf(Vec3 crown, float crownHeight, Color below, Color above, Distance distance) {
    MeshBuilder leaves;
    if (distance == Distance::Far) {
        leaves = lathe({{0, -0.9f}, {0.95f, -0.45f}, {0.8f, 0.5f}, {0, 1}}, 5, 120).scale(crown);
    } else {
        constexpr int clumps = 13;
        constexpr float goldenAngle = 137.5f;
        // The fixed seed gives the same crown on every run; adding or reordering draws from it
        // changes every clump after that point.
        Random random(7);
        for (int i = 0; i < clumps; ++i) {
            // Falls evenly from 1 at the first clump to -0.7 at the last, which leaves the bottom
            // of the crown open round the trunk. The square root below keeps each direction at
            // length 1.
            const float rise = 1 - 1.7f * i / (clumps - 1);
            const Vec3 outwards = fromEuler(0, goldenAngle * i, 0) * Vec3(0, rise, std::sqrt(1 - rise * rise));
            const Pose pose{outwards * random.range(0.48f, 0.62f), random.rotation()};
            leaves.add(sphere(random.range(0.4f, 0.52f), 6).place(pose));
        }
        // Lit partly as one crown, the clumps read as soft masses and not as balls.
        for (MeshBuilder::Vertex& vertex : leaves.vertices)
            vertex.normal = normalized(vertex.normal + vertex.position);
        leaves.scale(crown);
    }
    // The trunk joins after the leaves are coloured, or it would take their gradient; it ends at
    // the middle of the crown.
    return leafy(leaves.move({0, crownHeight, 0}), below, above).add(trunk(crownHeight, distance));
}

MeshBuilder treeShape(TreeKind kind, Distance distance) {
    switch (kind) {
    case TreeKind::Oak:
        return broadleaf({4.3f, 3.6f, 4.3f}, 5.8f, Color::hex(0x375C30), Color::hex(0x82A94E), distance);
    case TreeKind::Poplar:
        return broadleaf({2.1f, 6, 2.1f}, 7.6f, Color::hex(0x4A6C33), Color::hex(0xA3B857), distance);
    case TreeKind::Spruce:
        // Leaves the switch for the return below, so that every path returns a shape.
        break;
    }
    return spruce(distance);
}

MeshRenderer& addTreeModel(Object& object, TreeKind kind, Distance distance, Color tint) {
    // The key must name all that the shape depends on. The tint is not part of it: it goes on the
    // renderer, so trees of different tints share one mesh.
    const auto model = madeOnce(std::pair(kind, distance), [&] {
        return std::make_shared<const SceneryModel>(treeShape(kind, distance).slot(Stuff::Foliage));
    });
    MeshRenderer& renderer = model->addTo(object);
    renderer.tint = tint;
    return renderer;
}

} // namespace

void addTree(Object& map, const Place& place, TreeKind kind, float scale, Color tint) {
    Object& tree = addPlaced(map, "Tree", place);
    tree.transform().setLocalScale(Vec3(scale));
    // The capsule runs along y from -1 to 6 m at scale 1, so the crown above and around it does
    // not stop a car.
    tree.add<CapsuleCollider>(trunkRadius, 7, 1, Vec3(0, 2.5f, 0));
    auto& levels = tree.add<LodGroup>();
    levels.addLevel(nearReach, {&addTreeModel(tree, kind, Distance::Near, tint)});
    levels.addLevel(farReach, {&addTreeModel(tree.addChild("From afar"), kind, Distance::Far, tint)});
}

// Repeats the largest offset and clump radius of broadleaf and the lowest tier of spruce, so a
// change there belongs here too. An oak gives 4.3 * 1.14 = 4.9 m and a spruce 3.96 m.
float crownReach(TreeKind kind) {
    // The widest tier or clump, and what roughening it pushes outwards.
    switch (kind) {
    case TreeKind::Oak:
        return 4.3f * (0.62f + 0.52f);
    case TreeKind::Poplar:
        return 2.1f * (0.62f + 0.52f);
    case TreeKind::Spruce:
        break;
    }
    return 3.3f * 1.2f;
}

void addTreeGroup(Object& map, const Place& place, TreeKind kind, const std::array<Vec2, 4>& spots) {
    constexpr float treeReach = 2.6f; // Metres round a trunk within which the car reaches its tree.
    constexpr float groupMargin = 9;  // Metres round the group within which its trees part.
    constexpr float boxHeight = 8;
    // Inactive objects are searched too, so that a manager that is switched off is joined and not
    // doubled.
    auto* manager = Object::findAny<game::treesManager>(Inactive::Include);
    if (!manager)
        manager = &Object::create("Trees").add<game::treesManager>();
    Object& group = addPlaced(map, "Tree group", place);
    game::treeGroup trees;

    // The slot keeps the tree's spot and the model under it carries only the z offset, so a model
    // can be shifted out of view and back without losing where it stands.
    const auto model = [&](Object& parent, std::string name, Distance distance, Vec3 at, float z) {
        Object& slot = parent.addChild(name);
        slot.transform().setLocalPosition(at);
        Object& shown = slot.addChild("Model");
        addTreeModel(shown, kind, distance, Color::white);
        shown.transform().setLocalPosition({0, 0, z});
        return Ref<Transform>(shown.transform());
    };
    // The four trees in one mesh on `holder`, for one draw call while none of them has been reached.
    const auto combined = [&](Object& holder, Distance distance) -> MeshRenderer& {
        for (const Vec2 spot : spots) {
            Object& tree = holder.addChild("Tree");
            tree.transform().setLocalPosition({spot.x, 0, spot.y});
            addTreeModel(tree, kind, distance, Color::white);
        }
        // Combining has to come before the single trees are destroyed, as it reads their meshes.
        // The loop then runs over a copy, because destroying a child changes the list of children.
        holder.add<game::MeshCombiner>().Combine();
        for (Transform* tree : std::vector(holder.transform().children()))
            tree->object().destroyNow();
        return holder.require<MeshRenderer>();
    };
    Object& all = group.addChild("All four");
    // The near mesh comes first: combined destroys all children of its holder, and the far mesh's
    // holder is one of them from the next line on.
    MeshRenderer& near = combined(all, Distance::Near);
    MeshRenderer& afar = combined(all.addChild("From afar"), Distance::Far);
    auto& levels = all.add<LodGroup>();
    levels.addLevel(nearReach, {&near});
    levels.addLevel(farReach, {&afar});
    trees.allLod = all.transform();

    // Starts at the first spot and not at zero, or the box would stretch to the group's origin
    // even when no tree stands near it.
    Bounds extent{{spots[0].x, 0, spots[0].y}, {spots[0].x, 0, spots[0].y}};
    for (int i = 0; i < game::treeGroup::trees; ++i) {
        const Vec3 at{spots[i].x, 0, spots[i].y};
        extent.include(at);
        trees.lod0[i] = model(group, "Detailed", Distance::Near, at, game::treesManager::repairedHiddenZ);
        trees.lod1[i] = model(group, "Single", Distance::Near, at, game::treesManager::repairedHiddenZ);
        Object& trunk = group.addChild("Trunk");
        trunk.transform().setLocalPosition(at);
        trunk.add<CapsuleCollider>(trunkRadius, 7, 1, Vec3(0, 2.5f, 0));
    }

    // Read before the push, so it is the position that the new entry is about to take.
    const int index = static_cast<int>(manager->tree.size());
    manager->tree.push_back(trees);
    const auto addBox = [&](Vec3 center, Vec3 size, int id, bool whole) {
        Object& box = group.addChild("Tree box");
        box.tag = "treeBox";
        box.setLayer(game::layers::triggers);
        box.transform().setLocalPosition(center);
        box.add<BoxCollider>(size, Vec3(0, boxHeight / 2, 0)).setTrigger(true);
        auto& hold = box.add<game::treeHoldCollider>();
        hold.manager = *manager;
        hold.group = index;
        // The whole box and the first tree's box both have id 0; bigCol tells them apart.
        hold.id = id;
        hold.bigCol = whole;
    };
    const Vec3 middle = extent.center();
    const Vec3 span = extent.size();
    // Trees that span 10 by 6 m get a box of 28 by 24 m, while each tree's own box below is 5.2 m
    // square.
    addBox(middle, {span.x + 2 * groupMargin, boxHeight, span.z + 2 * groupMargin}, 0, true);
    for (int i = 0; i < game::treeGroup::trees; ++i)
        addBox({spots[i].x, 0, spots[i].y}, {2 * treeReach, boxHeight, 2 * treeReach}, i, false);
}

void addRock(Object& map, const Place& place, float size, unsigned seed) {
    // The remainder keeps the noise coordinates small; seeds 7 and 107 therefore give the same
    // rock.
    MeshBuilder rock = roughened(sphere(1, 7), 0.45f, seed % 100);
    // At size 2, before roughening, the rock is 2.2 m wide and stands from -0.52 to 1 m, so about
    // a third of it is buried.
    rock.scale(Vec3(0.55f, 0.38f, 0.45f) * size).move({0, size * 0.12f, 0}).smooth(0).slot(Stuff::Stone);
    addScenery(map, "Rock", rock, place).add<MeshCollider>(rock.build(), true);
}

MeshBuilder rockShape(float size, float roughness, unsigned seed, int sides) {
    // Roughened at radius 1 and scaled afterwards, so the bumps grow with the stone: at size 3 a
    // roughness of 0.35 moves a vertex up to 0.525 m along an axis.
    MeshBuilder rock = roughened(sphere(1, sides), roughness, static_cast<float>(seed % 100));
    rock.scale(Vec3(size / 2)).smooth(0).slot(Stuff::Stone);
    return rock;
}

// No scale is set here, so the stone is 2 cm across until its scale is changed; the mass is given
// outright and does not follow from the size.
Rigidbody& addFallingRock(Object& props, const Place& place, unsigned seed) {
    constexpr float unitSize = 0.02f; // Metres across at scale 1.
    constexpr float mass = 2500;      // kg.
    const MeshBuilder rock = rockShape(unitSize, 0.35f, seed);
    Object& object = addScenery(props, "Falling rock", madeOf(Stuff::Stone, Color::hex(0x9A8F84), rock), place);
    object.add<MeshCollider>(rock.build(), true);
    auto& body = object.add<Rigidbody>();
    body.setMass(mass);
    body.continuous = true;
    return body;
}

} // namespace content
