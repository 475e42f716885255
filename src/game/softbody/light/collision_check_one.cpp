/*
 * Runs the light node collision on the graphics device. The set-up uploads the tree and the mesh
 * once and sizes the buffers for the nodes then in `sPos`. After that, each tick uploads `sPos`,
 * dispatches the kernel over the triangles and reads the forces, their places and the nodes back
 * into the same vectors. `sPos` must therefore be filled before the set-up, and again before each
 * tick, since the results overwrite it.
 */
#include "game/softbody/light/collision_check_one.hpp"

#include "engine/core/log.hpp"
#include "engine/render/compute.hpp"

namespace game {

using namespace engine;

void collisionCheckOne::releaseBuffers() {
    for (std::unique_ptr<ComputeBuffer>* buffer :
         {&worldVerticesBuffer, &trianglesBuffer, &trianglesIdsBuffer, &nodesBuffer, &forceDirsBuffer, &forcePBuffer,
          &trianglesDataBuffer, &sposBuffer})
        buffer->reset();
    // Makes Tick refuse to run until init has built the buffers again.
    inited = false;
}

void collisionCheckOne::init() {
    releaseBuffers();
    if (!collisionShader)
        collisionShader = ComputeShader::load("light_collision");
    // Fixes how many nodes a later tick may bring: fewer are accepted, more make Tick throw.
    const int points = static_cast<int>(sPos.size());
    worldVerticesBuffer = std::make_unique<ComputeBuffer>(std::ssize(worldVertices), 12);
    trianglesBuffer = std::make_unique<ComputeBuffer>(std::ssize(triangles), 4);
    trianglesIdsBuffer = std::make_unique<ComputeBuffer>(std::ssize(trianglesIds), 4);
    nodesBuffer = std::make_unique<ComputeBuffer>(std::ssize(nodes), int(sizeof(octreeNodeNative)));
    forceDirsBuffer = std::make_unique<ComputeBuffer>(points, 12);
    forcePBuffer = std::make_unique<ComputeBuffer>(points, 12);
    trianglesDataBuffer = std::make_unique<ComputeBuffer>(triangleCount(), int(sizeof(Triangle)));
    sposBuffer = std::make_unique<ComputeBuffer>(points, 12);

    worldVerticesBuffer->setData(worldVertices);
    trianglesBuffer->setData(triangles);
    trianglesIdsBuffer->setData(trianglesIds);
    nodesBuffer->setData(nodes);
    forceDirs.resize(points);
    forceP.resize(points);
    forceDirsBuffer->setData(forceDirs);
    forcePBuffer->setData(forceP);
    // The corners of each triangle are also laid out side by side. A vertex index outside the mesh
    // throws here, before `inited` is set.
    std::vector<Triangle> corners;
    corners.reserve(triangleCount());
    for (int t = 0; t < triangleCount(); ++t)
        corners.push_back({worldVertices.at(triangles[3 * t]), worldVertices.at(triangles[3 * t + 1]),
                           worldVertices.at(triangles[3 * t + 2])});
    trianglesDataBuffer->setData(corners);
    inited = true;
}

bool collisionCheckOne::Tick() {
    if (!inited)
        return false;
    if (std::ssize(sPos) > sposBuffer->count())
        throw std::length_error("More nodes than the collision checker was set up for");
    sposBuffer->setData(sPos);
    ComputeShader& shader = *collisionShader;
    const int kernel = shader.findKernel("CSMain");
    if (kernel < 0) {
        Log::error("The light collision shader has no kernel CSMain");
        return false;
    }
    const std::pair<const char*, ComputeBuffer*> bindings[] = {
        {"worldVertices", worldVerticesBuffer.get()}, {"triangles", trianglesBuffer.get()},
        {"trianglesIds", trianglesIdsBuffer.get()},   {"nodes", nodesBuffer.get()},
        {"forceDirs", forceDirsBuffer.get()},         {"forceP", forcePBuffer.get()},
        {"trianglesData", trianglesDataBuffer.get()}, {"sPos", sposBuffer.get()}};
    for (const auto& [name, buffer] : bindings)
        shader.setBuffer(kernel, name, *buffer);
    shader.setFloat("radius", radius);
    shader.setInt("trianglesCount", triangleCount());
    // The buffers may have room for more nodes than this tick brings, so the kernel gets the
    // current count.
    shader.setInt("pointsCount", static_cast<int>(sPos.size()));
    shader.setFloat("rigidVelMagnitude", rigidVelMagnitude);
    shader.setVector("rigidUp", Vec4(rigidUp, 0));
    shader.setVector("rigidRight", Vec4(rigidRight, 0));
    shader.setVector("rigidVelNorm", Vec4(rigidVelNorm, 0));
    // Rounds up so that a last, partly filled group still runs: 130 triangles give (130 + 63) / 64
    // = 3 groups.
    const int groups = (triangleCount() + groupSize - 1) / groupSize;
    if (groups == 0) {
        // No triangle, so no node moves.
        std::ranges::fill(sPos, Vec3());
        std::ranges::fill(forceDirs, Vec3());
        return true;
    }
    if (!shader.dispatch(kernel, groups))
        return false;
    // Reached only after a successful dispatch, so a failed one leaves `sPos` and the forces as
    // they were.
    forceDirs.resize(sPos.size());
    forceP.resize(sPos.size());
    forceDirsBuffer->getData(forceDirs);
    forcePBuffer->getData(forceP);
    sposBuffer->getData(sPos);
    return true;
}

} // namespace game
