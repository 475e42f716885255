#include "content/maps/gameplay_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/hud/hinge_motor_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

void buildYard() {
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    addGameplay({});
}

/// A car of the game's own, at rest in a yard.
class MovingParts : public testing::TestWithParam<int> {
protected:
    support::Game game{{.scene = "Yard", .build = buildYard, .car = GetParam()}};

    MovingParts() {
        game.runFrames(3);
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }

    static Object& part(std::string_view path) {
        return support::playerCar().object().transform().find("Chassis/Lamps/Shell/Parts")->find(path)->object();
    }
    /// Where a part lies in the car's space.
    static Vec3 inCar(std::string_view path) {
        return support::playerCar().transform().pointToLocal(part(path).transform().position());
    }
};

class PopUpLights : public MovingParts {};
INSTANTIATE_TEST_SUITE_P(Wedge, PopUpLights, testing::Values(47));

TEST_P(PopUpLights, TurnUpAndLightWithTheHeadlightsAndGoBackDarkWithoutThem) {
    const bodyMesh& looks = *bodyMesh::instance;
    MeshRenderer& pod = part("hood/Pop-up light R/Pod").require<MeshRenderer>();
    const auto lensForward = [&] {
        // The lamp is the pod's underside while it lies in the hood.
        return dot(pod.transform().rotation() * -Axis::up, support::playerCar().transform().forward());
    };
    const auto podTop = [&] { return pod.bounds().max.y; };
    const float hoodTop = part("hood").require<MeshRenderer>().bounds().max.y;
    EXPECT_LT(lensForward(), 0.3f) << "hidden: it faces into the hood";
    EXPECT_LT(podTop(), hoodTop + 0.02f);
    EXPECT_EQ(pod.material(2), looks.defLightsMat);
    EXPECT_EQ(pod.material(0), looks.bodyMat) << "its lid wears the body's paint";

    support::click("Lights");
    EXPECT_TRUE(support::playerCar().lowBeamHeadLightsOn);
    game.run(1s);
    EXPECT_GT(lensForward(), 0.99f) << "up, it looks straight ahead";
    EXPECT_GT(podTop(), hoodTop + 0.1f) << "and stands out of the hood";
    EXPECT_EQ(pod.material(2), looks.openLightsMat);
    EXPECT_EQ(part("hood/Pop-up light L/Pod").require<MeshRenderer>().material(2), looks.openLightsMat);

    support::click("Lights");
    game.runFrames();
    EXPECT_EQ(pod.material(2), looks.defLightsMat) << "dark as it sets off down";
    game.run(1s);
    EXPECT_LT(lensForward(), 0.3f);
}

} // namespace
} // namespace content
