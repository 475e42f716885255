#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"

namespace support {

/// A box of scenery.
inline engine::BoxCollider& addBlock(engine::Vec3 position, engine::Vec3 size = engine::Vec3(1)) {
    engine::Object& block = engine::Object::create("Block");
    block.transform().setPosition(position);
    return block.add<engine::BoxCollider>(size);
}

/// A box that falls.
inline engine::Rigidbody& addCrate(engine::Vec3 position, engine::Vec3 size = engine::Vec3(1), float mass = 10) {
    engine::Rigidbody& body = addBlock(position, size).object().add<engine::Rigidbody>();
    body.setMass(mass);
    return body;
}

/// A level square of two triangles at height 0, whose UVs run from 0 to 1.
inline engine::MeshCollider& addFloor(float halfSize = 100) {
    const auto mesh = std::make_shared<engine::Mesh>();
    const float h = halfSize;
    mesh->setVertices({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
    mesh->setUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return engine::Object::create("Floor").add<engine::MeshCollider>(mesh);
}

/// The corners of a box, for a convex collider.
inline std::shared_ptr<engine::Mesh> boxCorners(engine::Vec3 size) {
    const auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->editVertices().push_back(size * (engine::Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f));
    return mesh;
}

} // namespace support
