#pragma once

#include "engine/core/object.hpp"

#include <map>
#include <set>

namespace engine {
class Rigidbody;
}

namespace game {

/// A sphere that hangs still until it is pulled.
class sphereRigidTest final : public engine::Component {
public:
    float yPosMin = 0;
    engine::Vec3 spawnPos;
    engine::Ref<engine::Rigidbody> rigid;

    /// Lets physics have it.
    void pull();
    /// Back to where it hung.
    void repair();

private:
    void onCreate() override;
};

/// Pulls its sphere when the player's car enters its trigger.
class pullSphereTest final : public engine::Component {
public:
    engine::Ref<sphereRigidTest> sphereTest;

private:
    void onTriggerEnter(engine::Collider& other) override;
};

/// A marker that a scene may hold; nothing reads it.
class SimulateManager final : public engine::Component {
public:
    static inline engine::Ref<SimulateManager> instance;

private:
    void onCreate() override { instance = this; }
};

/// A component without behaviour.
class softHelper final : public engine::Component {};

/// The vertices that share a triangle with one vertex.
class VertexConnection {
public:
    const std::set<int>& Connection() const { return connection; }
    void Connect(int to) { connection.insert(to); }

    /// For every vertex that a triangle uses; `triangles` holds three indices per triangle.
    static std::map<int, VertexConnection> BuildNetwork(std::span<const int> triangles);

private:
    std::set<int> connection;
};

} // namespace game
