/*
 * Keeps a list of solid colliders inside a trigger, and bends a mesh with a wave under a random
 * height profile. For the bending, onCreate takes the mesh, assign supplies the original and
 * deformed shapes and draws a profile, and SineWave then blends from the original towards the
 * waved shape. renull clears the original shape and its extents, after which assign has to run
 * again.
 */
#include "game/damage/deformers/small_deformers.hpp"

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <cmath>

namespace game {

using namespace engine;

void softMeshChecker::onTriggerEnter(Collider& other) {
    // A collider already listed is skipped, so one erase on exit is enough to drop it.
    if (other.isTrigger() || other.object().tag == "Player" ||
        std::ranges::count(meshes, &other, &Ref<Collider>::get) > 0)
        return;
    meshes.push_back(other);
}

void softMeshChecker::onTriggerExit(Collider& other) {
    if (!other.isTrigger() && other.object().tag != "Player")
        std::erase(meshes, &other);
}

void softDeform::onCreate() {
    pickDamagedVertices();
}

void softDeform::pickDamagedVertices() {
    // Without a filter there is no mesh to write to, and SineWave then only fills
    // timedDeformVertices.
    MeshFilter* filter = object().get<MeshFilter>();
    if (!filter)
        return;
    deformingMesh = filter->ownMesh();
    damagedVertices = deformingMesh->vertices();
}

void softDeform::assign(std::vector<Vec3> original, std::vector<Vec3> deformed) {
    // This flat curve lasts only if the profile is empty, because randomizeCurvePeak otherwise
    // replaces it at the end of this call.
    if (Refinecurve.keys().empty())
        Refinecurve = Curve{{0, 1}, {1, 1}};
    originalVertices = std::move(original);
    damagedVertices = std::move(deformed);
    displacedVertices = originalVertices;
    timedDeformVertices.assign(originalVertices.size(), Vec3());
    // The X and Z extents start at 0 and only widen until renull: vertices with x from 2 to 5 give
    // a range of 0 to 5.
    for (const Vec3 v : originalVertices) {
        smallestX = std::min(smallestX, v.x);
        largestX = std::max(largestX, v.x);
        smallestZ = std::min(smallestZ, v.z);
        largestZ = std::max(largestZ, v.z);
        largestY = std::max(largestY, v.y);
        if (v.y < smallestY)
            smallestY = -largestY;
    }
    randomizeCurvePeak();
}

// Draws a peak, then walks away from it on both sides. An entry lies at most dPeriod below its
// neighbour nearer the peak and not below 0, so the profile does not rise again on the way out.
void softDeform::randomizeCurvePeak() {
    Random& random = Random::global();
    const int count = static_cast<int>(a.size());
    a.assign(count, 0);
    if (count == 0)
        return;
    // With 60 entries, a share of 0.5 puts the peak at entry 30, which becomes the curve key at 30
    // / 60 = 0.5.
    if (!manualIcenter)
        icenter = static_cast<int>(random.range(minMaxIcenter.x, minMaxIcenter.y) * static_cast<float>(count));
    // A share of 1 would put the peak one past the end.
    icenter = std::clamp(icenter, 0, count - 1);
    a[icenter] = random.range(minMiddle, maxMiddle);
    for (int k = icenter + 1; k < count; ++k)
        a[k] = std::max(random.range(a[k - 1] - dPeriod, a[k - 1]), 0.f);
    for (int k = icenter - 1; k >= 0; --k)
        a[k] = std::max(random.range(a[k + 1] - dPeriod, a[k + 1]), 0.f);
    // Done after the walk, so both ends are 0 even if the peak fell on one of them.
    a.front() = a.back() = 0;

    Curve profile;
    for (int k = 0; k < count; ++k)
        profile.addKey({static_cast<float>(k) / static_cast<float>(count), a[k]});
    Refinecurve = profile;
    randomizePeak = profile;
}

std::pair<float, float> softDeform::extentOf(Axis axis) const {
    switch (axis) {
    case Axis::X:
        return {smallestX, largestX};
    case Axis::Y:
        return {smallestY, largestY};
    default:
        return {smallestZ, largestZ};
    }
}

void softDeform::SineWave(float runtimeDeformVal) {
    std::tie(offsetMin, offsetMax) = extentOf(CurveInfluence);
    const float span = offsetMax - offsetMin;
    displacedVertices.resize(damagedVertices.size());
    // The wave is added to damagedVertices and not to the last result, so repeated calls do not
    // pile up.
    for (std::size_t i = 0; i < damagedVertices.size(); ++i) {
        Vec3 v = damagedVertices[i];
        // A flat mesh has no length to spread the curve over: all of it takes the curve's start.
        normalized = span != 0 ? (coordinate(v, CurveInfluence) - offsetMin) / span : 0;
        const float e = curveValue = Refinecurve.evaluate(normalized);
        // The wave runs along the other coordinates. For Y with x = 2, frequency 1.75 and phase 1,
        // the sine of 4.5 is about -0.98; a curve value of 0.8 and a multiplier of 1 then lower
        // the vertex by about 0.78.
        switch (DeformAxis) {
        case Axis::X:
            v.x += e * PeakMultiplier * std::sin((v.y + v.z) * Frequency + Phaze);
            break;
        case Axis::Y:
            v.y += e * PeakMultiplier * std::sin(v.x * Frequency + Phaze);
            break;
        case Axis::Z:
            v.z += e * PeakMultiplier * std::sin((v.x + v.y) * Frequency + Phaze);
            break;
        }
        displacedVertices[i] = v;
    }
    // Set after the loop, so the new phase shows from the next call on. It follows the deform
    // value before clamping.
    if (AnimatePhaze)
        Phaze = AnimationSpeed * runtimeDeformVal;

    const float t = clamp(runtimeDeformVal, 0.f, 1.f);
    const std::size_t count = std::min(originalVertices.size(), displacedVertices.size());
    timedDeformVertices.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        timedDeformVertices[i] = originalVertices[i] + t * (displacedVertices[i] - originalVertices[i]);
    // A shape with a different number of vertices no longer fits the mesh's triangles, so the mesh
    // is left alone.
    if (deformingMesh && std::ssize(timedDeformVertices) == deformingMesh->vertexCount()) {
        deformingMesh->setVertices(timedDeformVertices);
        deformingMesh->recalculateNormals();
    }
}

void softDeform::renull() {
    originalVertices.clear();
    displacedVertices.clear();
    normalized = curveValue = 0;
    smallestY = largestY = smallestX = largestX = smallestZ = largestZ = 0;
}

} // namespace game
