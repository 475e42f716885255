/*
 * Draws lines of air flowing over the car. `aeroBox` has one collider built from the car's visible
 * surfaces and shares it with all its showers; each shower then casts rays down on it from a row
 * of points and makes a line and its colours from the hits. The collider has to come first,
 * because without one every ray counts as a miss. The box hides itself at the start, so the
 * building waits for the first late update after it is shown.
 */
#include "game/vehicles/parts/aero_flow.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/layers.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float holderHeight = 0.55f; // m, in the car.
constexpr float rayStart = 50;        // m above a point.
constexpr float rayLength = 500;      // m.
constexpr float underFirstHit = 0.1f; // m below the line's first point on the car, for the points before it.
// Colour keys fall on the points 0, 5, 11, 17 and so on: the first gap is one shorter, as point 0
// is a key without using up a count.
constexpr int pointsPerKey = 6;

} // namespace

void aeroBox::onCreate() {
    instace = this;
    for (Transform* child : transform().children())
        if (aeroDynamicShower* shower = child->object().get<aeroDynamicShower>())
            showers.emplace_back(shower);
}

void aeroBox::onStart() {
    // Just the height is forced; the other two coordinates stay as they were set.
    initPos.y = holderHeight;
    if (deformationTest::instance) {
        transform().setParent(&deformationTest::instance->transform());
        transform().setLocalPosition(initPos);
        transform().setLocalEuler({0, 180, 0});
    }
    object().setActive(false);
}

void aeroBox::onLateUpdate() {
    // Set by the build below, this gives one pass in the next frame even with `inUpd` off.
    if (shouldReDo) {
        calculateAllUpd();
        shouldReDo = false;
        return;
    }
    // Built once: while `combined` stays set, later dents do not reach the collider.
    if (!combined && !showers.empty()) {
        mainCollider = showers.front()->makeFullCollider();
        for (const Ref<aeroDynamicShower>& shower : showers)
            shower->col = mainCollider;
        combined = shouldReDo = true;
    }
    if (inUpd)
        calculateAllUpd();
}

void aeroBox::calculateAllUpd() {
    for (const Ref<aeroDynamicShower>& shower : showers)
        shower->calculateFlow();
}

// Looks the children up again instead of using `showers`, so it also reaches those added after
// `onCreate`.
void aeroBox::calculateAll() {
    for (Transform* child : transform().children())
        if (aeroDynamicShower* shower = child->object().get<aeroDynamicShower>())
            shower->calculateFlow();
}

MeshCollider& aeroDynamicShower::makeFullCollider() {
    // The car's panels as they are drawn now, dents and all, and its windscreen, in the world's space.
    auto shape = std::make_shared<Mesh>();
    const bodyMesh* body = bodyMesh::instance.get();
    std::vector<const MeshRenderer*> surfaces;
    if (body) {
        for (const Ref<MeshRenderer>& panel : body->renders)
            surfaces.push_back(panel.get());
        surfaces.push_back(body->frontGlass.get());
    }
    for (const MeshRenderer* surface : surfaces) {
        const MeshFilter* filter = surface ? surface->object().get<MeshFilter>() : nullptr;
        // Panels that are missing, hidden or without a mesh leave a gap in the shape, through
        // which the rays pass.
        if (!filter || !filter->mesh() || !surface->object().isActive())
            continue;
        // Each piece is moved into the world's space as it is added, since the panels have
        // transforms of their own.
        for (int subMesh = 0; subMesh < filter->mesh()->subMeshCount(); ++subMesh)
            shape->append(*filter->mesh(), subMesh, surface->transform().localToWorld());
    }

    Object& main = Object::create("aeroCollider");
    main.setLayer(layers::paintMask); // Rays find it; nothing else meets it.
    auto& holderBody = main.add<Rigidbody>();
    // Kinematic, so that collisions and forces cannot push the shape out of line with the car.
    holderBody.setKinematic(true);
    holderBody.useGravity = false;
    auto& combinedCollider = main.add<MeshCollider>(shape);
    if (body)
        main.transform().setParent(body->transform().parent());
    return combinedCollider;
}

void aeroDynamicShower::calculateFlow() {
    // The limit on points also limits the keys, which index the fixed arrays of normals and
    // differences.
    const int count = std::clamp(flowCount, 0, maxFlowCount);
    firstCollided = false;
    firstCollidedHeight = 0;
    posFlow.assign(count, Vec3(0));
    posFlowLocal.assign(count, Vec3(0));
    collided.assign(count, false);
    normals.fill(Vec3(0));
    differences.fill(0);
    gradient.stops.clear();

    const Vec3 start = transform().position();
    const Vec3 along = transform().forward() * period;
    int counter = 0;
    int key = 0;
    for (int i = 0; i < count; ++i) {
        bool isKey = i == 0;
        if (counter == pointsPerKey - 1) {
            ++key;
            isKey = true;
        }
        counter = counter == pointsPerKey - 1 ? 0 : counter + 1;
        const float keyTime = static_cast<float>(key) / keyCount;

        const Vec3 ground = start + along * static_cast<float>(i);
        // The ray starts 50 m above the point and is 500 m long, so it reaches 450 m below it. The
        // first thing it meets is the upper side of the car.
        const std::optional<RayHit> hit =
            col ? col->raycast({ground + Axis::up * rayStart, -Axis::up}, rayLength) : std::nullopt;
        Color keyColor = startColor;
        if (hit) {
            collided[i] = true;
            posFlowLocal[i] = hit->point;
            if (!firstCollided) {
                firstCollided = true;
                firstCollidedHeight = hit->point.y;
            }
            if (isKey && key > 0) {
                // A key that misses keeps a zero normal, and the next key is compared with that.
                normals[key] = hit->normal;
                differences[key] = findDifference(normals[key], normals[key - 1]);
            }
            if (isKey)
                keyColor = key == 0 ? startColorCollided : transitColor.evaluate(differences[key]);
        } else {
            float height = ground.y;
            if (latestY)
                height = firstCollided ? firstCollidedHeight : i == 0 ? ground.y : posFlowLocal[i - 1].y;
            posFlowLocal[i] = {ground.x, height, ground.z};
            // Off the car, keys from the third on take a random colour, so it differs from one
            // pass to the next; the first two keep `startColor`.
            if (isKey && key > 1)
                keyColor = normalColor.evaluate(Random::global().value());
        }
        // `posFlowLocal` holds points in the world's space; `posFlow` has them in the shower's
        // own, raised by `upVal`.
        posFlow[i] = transform().pointToLocal(posFlowLocal[i]) + Axis::up * upVal;
        if (isKey)
            gradient.stops.push_back({keyTime, keyColor.withAlpha(alphaLine.at(key))});
    }

    // Needs a second pass, because the height of the first hit is unknown until the loop has got
    // there. It moves every point that missed, before the car or behind it: with a first hit at
    // 1.2 m they all go to 1.1 m, without `upVal`. The heights chosen in the loop therefore last
    // only in a line that hits nothing.
    if (firstCollided)
        for (int i = 0; i < count; ++i)
            if (!collided[i]) {
                posFlowLocal[i].y = firstCollidedHeight - underFirstHit;
                posFlow[i] = transform().pointToLocal(posFlowLocal[i]);
            }

    if (line) {
        line->gradient = gradient;
        line->points = posFlow;
    }
}

void aeroDynamicShower::onLateUpdate() {
    // Unscaled time keeps the texture flowing while the game's time is slowed or stopped.
    xOffsetVal += Time::unscaledDelta() * speedOffsetVal;
    offset.x = xOffsetVal;
    if (mat)
        mat->setTextureOffset("_MainTex", offset);
}

} // namespace game
