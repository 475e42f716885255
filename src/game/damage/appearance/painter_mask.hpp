#pragma once

#include "engine/core/object.hpp"
#include "engine/math/random.hpp"

namespace engine {
class Material;
class MeshCollider;
class Texture;
struct Contact;
} // namespace engine

namespace game {

/// Where the paint of the player's car is scratched. An impact sends a spray of rays at an undented copy of the body,
/// and each place that one hits turns white in a small mask, which the paint reads. A gameplay scene has one.
class PainterMask final : public engine::Component {
public:
    static inline engine::Ref<PainterMask> instance;

    int maskSize = 8;                           ///< Texels each way.
    std::string targetTextureName = "_MainTex"; ///< The property of `mat` that takes the mask.
    float distOffsetRay = 0.2f;                 ///< Metres behind a contact at which its rays start.
    float distRaycast = 5;                      ///< Metres that a ray reaches.
    bool DebugRay = false;                      ///< Draws the rays.
    float timeDebugRay = 2;                     ///< Seconds for which they stay.

    std::shared_ptr<engine::Material> mat; ///< The car's paint.
    std::shared_ptr<engine::Texture> mask;
    engine::Ref<engine::MeshCollider> colMain; ///< All the paint of the scene's first car, as one mesh.

    void clearTexture();
    void Paint(engine::Vec3 origin, engine::Vec3 target);
    /// A lasting contact sprays as an impact does; a new one sends more rays the harder it is.
    void Paint(const engine::Contact& contact, const engine::Collision& collision, bool stay);

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

    void takeColliders();
    void combineColliders();
    /// Whether it hit.
    bool castRay(engine::Vec3 origin, engine::Vec3 target);
    bool hasTarget() const { return !colliders.empty() && colliders[0]; }

    std::vector<engine::Ref<engine::MeshCollider>> colliders; ///< Rays meet only the first.
    float rangeRay = 20;                                      ///< Metres by which a ray's aim strays on each axis.
    engine::Random random_;
};

} // namespace game
