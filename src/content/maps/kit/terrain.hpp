#pragma once

#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/route.hpp"
#include "engine/core/object.hpp"

namespace content {

/// How much of each ground lies over the grass, 0..1.
struct GroundCover {
    float meadow = 0;
    float dirt = 0;
    float rock = 0;
    float shade = 0; ///< Darkens it, as under trees.
};

/// Land as a grid of heights, which is fine where the player drives and coarse towards the horizon. Points of the
/// ground are (x, z) in metres.
class Terrain {
public:
    struct Layout {
        engine::Rect extent;
        engine::Rect detailed;
        float fineCell = 10;   ///< Metres, inside `detailed`.
        float coarseCell = 60; ///< Metres that cells grow to outside it.
    };

    /// `height` is the lie of the land before anything is built on it.
    Terrain(const Layout& layout, engine::FunctionRef<float(engine::Vec2)> height);

    // These cut and fill the land for paving, and blend it back beside that.
    void makeRoomFor(const Route& road, float width);
    void makeRoomFor(const engine::Rect& area, float height = 0);

    /// The point of the surface, as it is drawn.
    engine::Vec3 surfaceAt(engine::Vec2 ground) const;
    /// Metres to the nearest paving, roughly; it does not count beyond `farFromPaving`.
    float clearanceAt(engine::Vec2 ground) const;
    static constexpr float farFromPaving = 100;

    using Cover = engine::FunctionRef<GroundCover(engine::Vec3 point, float slopeDegrees)>;
    /// Adds it in tiles with colliders.
    void addTo(engine::Object& map, const GroundPalette& palette, Cover cover) const;

private:
    struct Node {
        float height = 0;
        float clearance = farFromPaving;
    };

    engine::Vec2i size() const { return {xs_.size(), zs_.size()}; }
    const Node& node(engine::Vec2i index) const { return nodes_[index.y * xs_.size() + index.x]; }
    engine::Vec3 point(engine::Vec2i index) const { return {xs_[index.x], node(index).height, zs_[index.y]}; }
    engine::Vec3 normal(engine::Vec2i index) const;
    float interpolate(engine::Vec2 ground, float Node::*value) const;
    void forEachNode(engine::FunctionRef<void(engine::Vec2 ground, Node& node)> visit);
    void level(Node& node, float gap, float pavedHeight) const;

    float fineCell_;
    std::vector<float> xs_;
    std::vector<float> zs_;
    std::vector<Node> nodes_;
};

/// 0 at `from` and before it, 1 at `to` and after it, easing in and out between; `to` may lie below `from`.
inline float rise(float from, float to, float value) {
    return engine::smoothStep(0, 1, engine::inverseLerp(from, to, value));
}

/// Rolling noise in about -1..1, whose largest features are `size` metres across.
float landNoise(engine::Vec2 ground, float size, int octaves = 3);

/// Unseen walls that keep the car inside `area`.
void addBoundary(engine::Object& map, const engine::Rect& area);

} // namespace content
