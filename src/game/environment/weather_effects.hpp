#pragma once

#include "engine/core/object.hpp"
#include "engine/render/environment.hpp"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Light;
class Material;
class Mesh;
class MeshFilter;
} // namespace engine

namespace game {

class clouds;

/// Lightning that strikes at random round an anchor while the rain is at its hardest, with thunder.
class lightningShower final : public engine::Component {
public:
    static constexpr float hiddenDepth = 7000; ///< Metres below the scene at which a spent bolt waits.

    engine::Ref<engine::Animator> anim; ///< The flash, whose end calls `resetLightning`.
    engine::Ref<engine::MeshFilter> filter;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    engine::Ref<engine::Transform> anchor;
    float minSize = 1, maxSize = 2;
    float maxRange = 300;           ///< Metres from the anchor, along x and z.
    float minY = 0, maxY = 0;       ///< Heights in the world.
    float minWait = 3, maxWait = 9; ///< Seconds between bolts.
    bool nowWait = false;           ///< Counting down to the next bolt.
    float waitVal = 0;              ///< Seconds left.
    engine::Vec3 scale{1};

    void resetLightning();

private:
    void onUpdate() override;
    void strike();
};

/// Greys the sky, dims the sun and draws the haze in as the rain sets in, and gives the scene its own light back as it
/// stops.
class RainyLight final : public engine::Component {
public:
    engine::Ref<engine::SceneEnvironment> environment; ///< The scene's, whose settings it changes.
    engine::Ref<engine::Light> sun;
    std::shared_ptr<engine::Material> cloudLook; ///< Of the drifting clouds, which darken too.

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void show();

    engine::Environment dry; ///< The scene's own.
    float drySun = 1;
    float dryShadows = 1;
    engine::Color dryCloud, dryCloudGlow;
    bool tookDry = false;
};

/// Turns its object, a wind effect, to blow the way the clouds drift.
class windObject final : public engine::Component {
public:
    engine::Ref<clouds> cloudsManager;

private:
    void onUpdate() override;
};

/// Moves the wave that sways a material's plants.
class windScene final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    engine::Vec3 dir;
    float speed = 0.1f;

private:
    void onUpdate() override;
};

} // namespace game
