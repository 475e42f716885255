/*
 * Dents a prop's mesh where something hits it, and puts the shape back on request. Collisions are
 * only queued; onUpdate drains the queue through SetDamage, which runs DamageCalculation over the
 * vertices in parallel and raises OnGetDamage. Normals and collider follow later in
 * refreshCollider, at a limited rate. Cistern listens to that event to set off its explosion, and
 * restores itself on a car reset or change.
 */
#include "game/damage/object_deformation.hpp"

#include "engine/core/jobs.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"

#include <array>

namespace game {

using namespace engine;

namespace {

constexpr int jobBatch = 256;
constexpr float smallestRadius = 0.1f; // Metres.
constexpr float radiusPerSpeed = 0.5f; // Metres of dent radius for each m/s.
constexpr float noiseReach = 3;        // The roughening reaches so many dent radii.
constexpr float noiseFrequency = 5;    // Waves a metre.
constexpr int fullPreset = 2;          // The graphics preset from which a dented prop also collides as it looks.

/// The reference permutation of improved gradient noise.
constexpr std::array<int, 256> Perm{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The second remainder brings negative values into range: -1 gives 255, and 256 gives 0.
int permuted(int k) {
    return Perm[((k % 256) + 256) % 256];
}

// Eases from 0 to 1 with no slope or curvature at either end, so neighbouring noise cells join
// without a crease; 0.5 stays 0.5.
float fade(float t) {
    return t * t * t * (t * (6 * t - 15) + 10);
}

float gradient(int hash, float x, float y) {
    switch (hash & 3) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return y - x;
    default:
        return -y - x;
    }
}

float lerpUnclamped(float a, float b, float t) {
    return a + t * (b - a);
}

// Without a context or a stored setting the preset counts as 1, which is below fullPreset.
int graphicsPreset() {
    return GameContext::Instance ? GameContext::Instance->PlayerProgress().SettingsData.graphicPreset.valueOr(1) : 1;
}

} // namespace

// A bell curve cut off at the radius: 1 at the centre, about 0.88 at half the radius and 0.61 at
// the rim, then 0. The radius must be above 0, or a vertex at the centre would divide 0 by 0.
float DamageCalculation::Weight(Vec3 center, Vec3 vertex, float radius) {
    const double gap = distance(center, vertex);
    if (gap > radius)
        return 0;
    return static_cast<float>(std::exp(-(gap * gap) / (2.0 * radius * radius)));
}

// Gradient noise on a grid of whole numbers: the corners of the surrounding cell contribute
// slopes, blended by the eased position within the cell. It is 0 at whole coordinates and repeats
// every 256 units.
float DamageCalculation::Noise(float x, float y) {
    // The mask wraps negative cells too, so -1 becomes 255.
    const int xi = static_cast<int>(std::floor(x)) & 255;
    const int yi = static_cast<int>(std::floor(y)) & 255;
    const float xf = x - std::floor(x);
    const float yf = y - std::floor(y);
    const float u = fade(xf);
    const float v = fade(yf);
    const int a = permuted(xi) + yi;
    const int b = permuted(xi + 1) + yi;
    const float g00 = gradient(permuted(a), xf, yf);
    const float g10 = gradient(permuted(b), xf - 1, yf);
    const float g01 = gradient(permuted(a + 1), xf, yf - 1);
    const float g11 = gradient(permuted(b + 1), xf - 1, yf - 1);
    return lerpUnclamped(lerpUnclamped(g00, g10, u), lerpUnclamped(g01, g11, u), v);
}

// Reads the old positions and writes just its own entry of the new ones, so indices can run in
// parallel. Vertices out of reach are still copied, because the whole new array goes to the mesh.
void DamageCalculation::Execute(int index) const {
    Vec3 newPos = OriginalVerties[index];
    // At 2 m/s the radius is 1 m, if maxRadius allows it. The lower bound wins even over a smaller
    // maxRadius and keeps the radius above 0 for Weight.
    const float impactRadius = std::max(smallestRadius, std::min(radiusPerSpeed * impactVelocity, maxRadius));
    if (distance(impactPoint, newPos) < impactRadius) {
        const float weight = Weight(impactPoint, newPos, impactRadius);
        // Slow hits stay below the full strength: 0.5 m/s gives a radius of 0.25 and a depth of at
        // most 0.125.
        const float deformationIntensity = std::min(deformationStrength, impactRadius * impactVelocity);
        newPos += normal * deformationIntensity * weight;
    }
    if (!collider) {
        // Measured from the vertex after denting, and over a wider reach, so the surface around
        // the dent is roughened as well.
        const float weight = Weight(impactPoint, newPos, noiseReach * impactRadius);
        const float noize = Noise(noiseFrequency * newPos.x, noiseFrequency * newPos.z) * noizeSize * weight;
        newPos += Vec3(noize);
    }
    NewVerties[index] = newPos;
}

void ObjectDeformation::onStart() {
    // If either is missing, _mesh stays null, and SetDamage and ResetObject then do nothing.
    if (!_meshFilter || !_meshCollider)
        return;
    _mesh = _meshFilter->ownMesh();
    _meshCollider->setMesh(_mesh);
    _startPosition = transform().position();
    _startRotation = transform().rotation();
    _startVertices = _mesh->vertices();
    _verticesNativeArray.assign(_startVertices.size(), Vec3{});
    _newVerticesNativeArray.assign(_startVertices.size(), Vec3{});
}

void ObjectDeformation::onCollisionEnter(const Collision& collision) {
    // A collision with several contact points queues a separate dent for each.
    for (const Contact& contact : collision.contacts)
        takeHit(contact.point, contact.normal, collision.relativeVelocity, collision.other.object());
}

void ObjectDeformation::takeHit(Vec3 point, Vec3 normal, Vec3 relativeVelocity, Object& other) {
    // The mask has one bit for each layer, so layer 3 is ignored when the bit of value 8 is set.
    if (_ignoreLayers & (1u << other.layer()))
        return;
    if (length(relativeVelocity) < slowestDent)
        return;
    _damageQueue.push_back({.DamagePoint = point,
                            .DamageForce = relativeVelocity,
                            .Normal = normal,
                            .DamagedObjectRoot = other.transform().root()});
}

void ObjectDeformation::onUpdate() {
    while (!_damageQueue.empty()) {
        // Copied and popped before it is applied, so a listener of OnGetDamage may queue another
        // hit without disturbing this one.
        const DamageData hit = _damageQueue.front();
        _damageQueue.pop_front();
        SetDamage(hit);
    }
    // Dents made within the waiting time share one refresh. After a refresh at 10 s with a wait of
    // 0.5 s, a dent at 10.2 s shows in the normals once 10.5 s has passed.
    if (_needsColliderUpdate && Time::now() > _lastColliderUpdateTime + colliderRefreshTime)
        refreshCollider();
}

void ObjectDeformation::refreshCollider() {
    _mesh->recalculateNormals();
    if (graphicsPreset() >= fullPreset && _meshCollider) {
        // The mesh is the same object with moved vertices, so it is taken off and set again.
        _meshCollider->setMesh(nullptr);
        _meshCollider->setMesh(_mesh);
    }
    _needsColliderUpdate = false;
    _lastColliderUpdateTime = static_cast<float>(Time::now());
}

void ObjectDeformation::SetDamage(const DamageData& data) {
    // Both work arrays got their size in onStart, and a mesh with another vertex count would
    // overrun them.
    if (!_mesh || _mesh->vertices().empty() || _verticesNativeArray.size() != _mesh->vertices().size())
        return;
    // Starts from the current shape and not the original one, so dents add up.
    _verticesNativeArray = _mesh->vertices();
    const DamageCalculation dent{.OriginalVerties = _verticesNativeArray.data(),
                                 .NewVerties = _newVerticesNativeArray.data(),
                                 .impactPoint = transform().pointToLocal(data.DamagePoint),
                                 .impactVelocity = length(data.DamageForce),
                                 .deformationStrength = _deformationStrength,
                                 .noizeSize = _noiseSize,
                                 .maxRadius = _maxDeformationRadius,
                                 .normal = dentDirection(data, _maxCollisionMagnitude, transform()),
                                 .collider = bool(_meshCollider)};
    parallelFor(static_cast<int>(_verticesNativeArray.size()), jobBatch, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            dent.Execute(i);
    });
    _mesh->setVertices(_newVerticesNativeArray);
    _needsColliderUpdate = true;
    OnGetDamage.raise(length(data.DamageForce));
}

void ObjectDeformation::ResetObject() {
    // Empty until onStart has taken the mesh, so this also guards _mesh below.
    if (_startVertices.empty())
        return;
    _mesh->setVertices(_startVertices);
    _mesh->recalculateNormals();
    if (_resetPosition)
        transform().setPose({_startPosition, _startRotation});
}

void Cistern::onEnable() {
    if (_objectDeformation)
        _objectDeformation->OnGetDamage.add(this, &Cistern::onGetDamage);
    resetButton::OnResetCar.add(this, &Cistern::restore);
    gameplayManager::OnChangeCar.add(this, [this](QVL_CarControllerV3&) { restore(); });
}

// Mirrors onEnable; removal goes by owner, which also covers the lambda given to OnChangeCar.
void Cistern::onDisable() {
    if (_objectDeformation)
        _objectDeformation->OnGetDamage.removeAll(this);
    resetButton::OnResetCar.removeAll(this);
    gameplayManager::OnChangeCar.removeAll(this);
}

// The magnitude is the speed of the hit as raised by SetDamage, and a value equal to
// explodingForce does not set off the explosion.
void Cistern::onGetDamage(float magnitude) {
    if (magnitude > explodingForce && _explosion)
        _explosion->setActive(true);
}

void Cistern::restore() {
    if (_objectDeformation)
        _objectDeformation->ResetObject();
    if (_explosion)
        _explosion->setActive(false);
}

} // namespace game
