#include "game/damage/appearance/painter_mask.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/appearance/mesh_utilities.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int raysPerImpact = 32;
constexpr float impactSpread = 0.4f; // m
constexpr float raysPerSpeed = 6;    // For each m/s of a new contact.
constexpr int mostRays = 64;
constexpr int largestOffset = 20; // Whole repeats of the mask.

} // namespace

void PainterMask::onStart() {
    takeColliders();
    if (hasTarget())
        combineColliders();
}

void PainterMask::onUpdate() {
    if (!hasTarget())
        takeColliders();
}

void PainterMask::takeColliders() {
    if (deformationTest::instance)
        colliders = deformationTest::instance->rendColliders;
}

void PainterMask::combineColliders() {
    const std::vector<int>& paintSubmeshes = bodyMesh::instance->nMatBodys;
    Object& holder = *colliders[0]->object().parent();
    auto combined = std::make_shared<Mesh>();
    for (std::size_t part = 0; part < colliders.size(); ++part) {
        const MeshCollider& collider = *colliders[part];
        if (const auto paint = MeshExtension::GetSubmesh(*collider.mesh(), paintSubmeshes.at(part)))
            combined->append(*paint, 0, holder.transform().worldToLocal() * collider.transform().localToWorld());
        collider.object().destroy();
    }
    colMain = holder.add<MeshCollider>(combined);
    colliders = {colMain};
}

void PainterMask::clearTexture() {
    mask = std::make_shared<Texture>(maskSize, maskSize, Color::clear);
    mask->mipmaps = false;
    if (!mat)
        return;
    const Vec2 offset{random_.range(-largestOffset, largestOffset), random_.range(-largestOffset, largestOffset)};
    mat->setTexture(targetTextureName, mask).setTextureOffset(targetTextureName, offset);
}

void PainterMask::Paint(Vec3 origin, Vec3 target) {
    rangeRay = impactSpread;
    for (int ray = 0; ray < raysPerImpact && hasTarget(); ++ray)
        castRay(origin, target);
}

void PainterMask::Paint(const Contact& contact, const Collision& collision, bool stay) {
    if (stay)
        rangeRay = impactSpread;
    const int rays =
        stay ? raysPerImpact : std::min(floorToInt(raysPerSpeed * length(collision.relativeVelocity)), mostRays);
    for (int ray = 0; ray < rays && hasTarget(); ++ray) {
        const bool hit = castRay(contact.point - contact.normal * distOffsetRay, contact.point);
        if (DebugRay)
            Log::info("{}", hit ? "hit  " + colliders[0]->name() : "hit------------");
    }
}

bool PainterMask::castRay(Vec3 origin, Vec3 target) {
    const auto stray = [&] { return random_.range(-rangeRay, rangeRay); };
    const Ray ray{origin, normalized(target + Vec3{stray(), stray(), stray()} - origin)};
    if (DebugRay)
        DebugDraw::line(origin, ray.pointAt(distRaycast), Color::fromHsv(random_.value(), 1, random_.range(0.5f, 1.f)),
                        timeDebugRay);
    std::optional<RayHit> hit = colliders[0]->raycast(ray, distRaycast);
    // An impact's rays start inside the car, and a ray passes through the back of a panel unseen, as a surface is hit
    // only from outside: cast only outwards, they would never reach the paint, and no crash would scratch it. One that
    // misses is cast again from its far end, back towards the car.
    if (!hit)
        hit = colliders[0]->raycast({ray.pointAt(distRaycast), -ray.direction}, distRaycast);
    // The mask repeats, so a place beyond its edge wraps round.
    if (hit && mask)
        mask->setTexel(floorToInt(hit->uv.x * mask->width()), floorToInt(hit->uv.y * mask->height()), Color::white);
    return hit.has_value();
}

} // namespace game
