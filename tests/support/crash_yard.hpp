#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "support/game.hpp"

namespace support {

struct CrashYardOptions {
    std::string scene = "Crash yard";
    int car = 0;
    bool performanceMode = true;
    std::function<void(game::CarDamageSettingsData&)> damage; ///< Changes the player's damage settings.
    std::function<void()> build;                              ///< Adds to the scene.
};

/// A gameplay scene of a floor and a wall. The car, 0 unless the options say, stands settled at the origin, facing the
/// wall along +z.
class CrashYard : public Game {
public:
    static constexpr float wallFace = 12; ///< Its z; it is 2 m thick.

    explicit CrashYard(const CrashYardOptions& options = {});

    game::CollisionManager& manager() const { return *game::CollisionManager::instance; }
    game::softCollisionChecker& hull() const { return *game::softCollisionChecker::instance; }
    game::deformationTest& damage() const { return *game::deformationTest::instance; }
    engine::Rigidbody& body() const { return *damage().rigid; }
    game::SimulateCloth& part(std::string_view name) const;

    /// Sets the car rolling or sliding.
    void launch(engine::Vec3 velocity);
    /// Sends the car at the wall from close by, turned by so many degrees, so many metres to the side of the middle; or
    /// at whatever else lies across its way at the z of `face`.
    void launchAtWall(float kmh, float turn = 0, float aside = 0, float face = wallFace);
    /// Likewise, and waits until it is over.
    void crash(float kmh, float turn = 0, float aside = 0, float face = wallFace);
    /// Respawns the car, which takes it back to the origin.
    void repair();

    /// Metres by which the node that has moved furthest lies from its rest: of one part, or of all.
    float dent(std::string_view partName = {}) const;
    /// Of all the meshes that bend.
    std::vector<engine::Vec3> vertices() const;
    /// Metres between the vertex that has moved furthest and where `vertices` had it.
    float changeSince(const std::vector<engine::Vec3>& earlier) const;
};

} // namespace support
