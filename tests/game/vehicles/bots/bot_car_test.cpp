/*
 * Drives a complete bot prefab through real physics and rendering, and compares its parts before
 * and after each event. The fixture drops the bot in the yard and lets it settle; the tests then
 * set the drive's inputs, launch the player's car or deal damage, and run time before they read
 * the result. The views for lamps, glass, wheels and distant meshes are checked against the drive,
 * health and deformation they follow. Reading them straight after an input, with no frame in
 * between, would show the old state.
 */
#include "content/cars/bot_car.hpp"
#include "content/cars/display_car.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/vehicles/bots/car_supports.hpp"
#include "game/vehicles/bots/car_view.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "support/crash_yard.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;

/// A bot parked in the crash yard, 7 m ahead of the player's car and facing it.
class BotCar : public testing::Test {
protected:
    // Must stay the first member: members are built in this order, and the bot is instantiated
    // into the yard, after which the references below look up its components.
    support::CrashYard yard;
    Object& bot = Resources::prefab("bots/car0").instantiate({{0, 0.1f, 7}, fromEuler(0, 180, 0)});
    WheelColliderCarController& drive = bot.require<WheelColliderCarController>();
    SoftDeformation& damage = bot.require<SoftDeformation>();
    HealthController& health = bot.require<HealthController>();
    Rigidbody& body = bot.require<Rigidbody>();

    // The bot starts 0.1 m up, so it needs this second to drop and come to rest before a test
    // measures it.
    BotCar() { yard.run(1s); }

    /// Metres by which the node that has moved furthest lies from where it was.
    float dentSince(const std::vector<Vec3>& before) const {
        float most = 0;
        // Pairs nodes by index, so before must come from nodes() on this same bot, with the
        // control points still in the same order.
        for (std::size_t i = 0; i < before.size(); ++i)
            most = std::max(most, distance(before[i], damage.controlPoints()[i]->localPosition()));
        return most;
    }
    // Copies local positions, so driving or being shoved along does not count as a dent; what
    // counts is a node moving relative to its parent.
    std::vector<Vec3> nodes() const {
        std::vector<Vec3> places;
        for (const Ref<Transform>& node : damage.controlPoints())
            places.push_back(node->localPosition());
        return places;
    }
};

TEST_F(BotCar, SettlesOnItsFourWheelsAndDrivesWhereItsBrainSteers) {
    EXPECT_LT(body.speed(), 0.05f);
    for (const SimpleWheel* wheel :
         {drive.FrontLeftWheel(), drive.FrontRightWheel(), drive.RearLeftWheel(), drive.RearRightWheel()})
        EXPECT_TRUE(wheel->isGrounded());
    EXPECT_EQ(health.CurrentHealth(), 100);

    const Vec3 start = bot.transform().position();
    drive.motorInput = -1;
    // The bot faces -z, so reversing carries it towards +z. The small limit on x shows that it
    // runs straight while steerInput is zero.
    yard.run(2s);
    const Vec3 travelled = bot.transform().position() - start;
    EXPECT_GT(travelled.z, 2) << "Backwards, away from the player";
    EXPECT_NEAR(travelled.x, 0, 0.3f);

    drive.motorInput = 0;
    drive.brakeInput = 1;
    yard.run(1.5s);
    EXPECT_LT(body.speed(), 0.1f);

    drive.brakeInput = 0;
    drive.motorInput = 1;
    drive.steerInput = -1;
    yard.run(1.5s);
    // The heading's x starts near 0, and 0.2 is a turn of about 11.5 degrees, as the sine of 11.5
    // degrees is 0.2.
    EXPECT_GT(bot.transform().forward().x, 0.2f) << "Facing -z, its left is +x, and steering left turns it that way";
}

TEST_F(BotCar, APlayerThatRamsItDentsItCostsItHitPointsAndTearsOffAPart) {
    const std::vector<Vec3> before = nodes();
    JointController& bumper = bot.transform().find("frontBumper")->object().require<JointController>();
    const auto meshOf = [&](const char* path) -> const Mesh& {
        // Hands out a reference to the mesh being drawn. The test keeps these addresses through
        // crash and repair, so it sees dents made in those very meshes, not in replacements.
        return *bot.transform().find(path)->object().require<MeshRenderer>().drawnMesh();
    };
    // Its coarse shadow, and the panels that are drawn from afar.
    const std::array copies{&meshOf("body/Shadow"), &meshOf("body/From afar"), &meshOf("frontBumper/From afar")};
    // Holds full copies of the vertices, because the meshes themselves are about to change.
    std::vector<std::vector<Vec3>> copiesBefore;
    for (const Mesh* copy : copies)
        copiesBefore.push_back(copy->vertices());
    const auto copyDent = [&](std::size_t copy) {
        float most = 0;
        for (std::size_t i = 0; i < copiesBefore[copy].size(); ++i)
            most = std::max(most, distance(copies[copy]->vertices()[i], copiesBefore[copy][i]));
        return most;
    };
    // 60 km/h is 16.7 m/s, so the 7 m between the two cars' origins is covered in under half a
    // second, and the rest of the 1.5 s is left for the crash to play out.
    yard.launch(Axis::forward * (60 / 3.6f));
    yard.run(1.5s);

    EXPECT_GT(dentSince(before), 0.05f);
    for (std::size_t copy = 0; copy < copies.size(); ++copy)
        EXPECT_GT(copyDent(copy), 0.02f) << copies[copy]->name << " dents with its panel";
    EXPECT_LT(health.CurrentHealth(), 90);
    EXPECT_TRUE(bumper.isBroken());

    // Clear of the player's car, which would dent the mended body again.
    yard.launch(-Axis::forward * 3.f);
    yard.run(1s);
    bot.require<BotManager>().Repair(true);
    yard.runFrames(2);
    // The nodes must return exactly, with no tolerance, while the vertices of the coarse copies
    // may differ by up to 0.0001.
    EXPECT_EQ(dentSince(before), 0);
    for (std::size_t copy = 0; copy < copies.size(); ++copy)
        EXPECT_LT(copyDent(copy), 1e-4f) << copies[copy]->name << " is repaired with its panel";
    EXPECT_EQ(health.CurrentHealth(), 100);
    EXPECT_FALSE(bumper.isBroken());
}

TEST_F(BotCar, ItsBrakeLightsGlassAndWheelsShowWhatItDoes) {
    // Within this test the name hides the fixture's Rigidbody of the same name.
    const MeshRenderer& body = bot.transform().find("body")->object().require<MeshRenderer>();
    const int lamp = bot.require<BacklightsView>()._materialIndex;
    const carsData& catalogue = *yard.context().CarsData;
    // The index is used to fetch a material next, so a lamp that was not found has to stop the
    // test here.
    ASSERT_GE(lamp, 0);
    EXPECT_EQ(body.material(lamp)->mainTexture(), catalogue.clearTexture);
    drive.brakeInput = 1;
    yard.runFrames(1);
    EXPECT_EQ(body.material(lamp)->mainTexture(), catalogue.bloomTexture);

    const GlassView& glass = bot.require<GlassView>();
    const auto crack = [&] {
        return glass._frontGlassMeshRenderer->material(glass._frontGlassMaterialIndex)->getFloat("_CrackVal");
    };
    // Starting from 100, this leaves 50 and the glass stays whole; the single point taken next
    // leaves 49 and cracks it. The boundary is therefore below half, not at half.
    health.TakeDamage(50, nullptr);
    yard.runFrames(1);
    EXPECT_EQ(crack(), 0) << "Half its hit points leave the glass whole";
    health.TakeDamage(1, nullptr);
    yard.runFrames(1);
    EXPECT_EQ(crack(), 1);
    bot.require<BotManager>().Repair(false);
    yard.runFrames(1);
    EXPECT_EQ(crack(), 0);

    drive.brakeInput = 0;
    drive.motorInput = -1;
    drive.steerInput = 1;
    yard.run(1s);
    const Transform& frontLeft = bot.transform().find("Wheel Models")->child(0);
    EXPECT_LT(angleBetween(frontLeft.rotation(), drive.FrontLeftWheel()->worldPose().rotation), 0.5f)
        << "Steered and spun as its wheel";
}

TEST_F(BotCar, FromAfarItIsDrawnFromACoarserMakeWithTheLightsAndGlassOfTheNearOne) {
    const Transform& body = *bot.transform().find("body");
    const MeshRenderer& near = body.object().require<MeshRenderer>();
    const MeshRenderer& afar = body.find("From afar")->object().require<MeshRenderer>();
    const MeshRenderer& farGlass = body.find("glass from afar")->object().require<MeshRenderer>();
    // Cross-multiplied to stay in whole numbers: the far mesh must have under two thirds of the
    // near one's triangles, so fewer than 600 against 900.
    EXPECT_LT(afar.drawnMesh()->triangleCount() * 3, near.drawnMesh()->triangleCount() * 2);
    EXPECT_LT(maxComponent(abs(afar.bounds().size() - near.bounds().size())), 0.05f) << "the same shape";
    EXPECT_EQ(afar.casterDetail, near.casterDetail);

    const float reach = content::distantReach * Quality::current().detailReach;
    for (const char* part : {"body", "hood", "frontBumper", "backBumper"}) {
        const Transform& fine = *bot.transform().find(part);
        // Tells whether the near and the far mesh are shown to an eye this far along z and 1 m up.
        // The height adds next to nothing to the distance, well within the 2 m left on either side
        // of the changeover, where just one of the pair may be shown.
        const auto shown = [&](float away) {
            const Vec3 eye = fine.position() + Vec3(0, 1, away);
            return std::pair(fine.object().require<MeshRenderer>().isShownFrom(eye),
                             fine.find("From afar")->object().require<MeshRenderer>().isShownFrom(eye));
        };
        EXPECT_EQ(shown(reach - 2), std::pair(true, false)) << part;
        EXPECT_EQ(shown(reach + 2), std::pair(false, true)) << part;
    }
    EXPECT_TRUE(farGlass.isShownFrom(body.position() + Vec3(0, 1, reach + 2)));

    const int lamp = bot.require<BacklightsView>()._materialIndex;
    // The search gives the list's size when the material is missing, which the assertion below
    // catches before the index is used.
    const int farLamp =
        static_cast<int>(std::ranges::find(afar.materials(), near.material(lamp)) - afar.materials().begin());
    ASSERT_LT(farLamp, std::ssize(afar.materials())) << "the brake lights share their material";
    drive.brakeInput = 1;
    yard.runFrames(2);
    EXPECT_EQ(afar.material(farLamp)->mainTexture(), yard.context().CarsData->bloomTexture);
    EXPECT_EQ(afar.material(farLamp), near.material(lamp));
    // Leaves 40 of 100 hit points, under the half at which the near glass cracks.
    health.TakeDamage(60, nullptr);
    yard.runFrames(2);
    EXPECT_EQ(farGlass.material()->getFloat("_CrackVal"), 1) << "it cracks with the near windscreen";

    support::shootIfAsked("bot_near", body.position() + Vec3(4, 3, reach - 1), body.position());
    support::shootIfAsked("bot_afar", body.position() + Vec3(4, 3, reach + 1), body.position());
}

TEST_F(BotCar, ItsWheelsLoseTheirTreadFromAfarAndCastThroughACoarseDrum) {
    const Transform& wheel = bot.transform().find("Wheel Models")->child(0).child(0);
    const MeshRenderer& near = wheel.object().require<MeshRenderer>();
    const MeshRenderer& afar = wheel.find("From afar")->object().require<MeshRenderer>();
    const MeshRenderer& shadow = wheel.find("Shadow")->object().require<MeshRenderer>();
    EXPECT_EQ(near.casterDetail, Renderer::CasterDetail::Fine);
    EXPECT_EQ(afar.casterDetail, Renderer::CasterDetail::Fine);
    EXPECT_EQ(shadow.casterDetail, Renderer::CasterDetail::Coarse);
    // A stricter bound than for the panels: under a third of the near wheel's triangles.
    EXPECT_LT(afar.drawnMesh()->triangleCount() * 3, near.drawnMesh()->triangleCount());
    EXPECT_LT(maxComponent(abs(afar.bounds().size() - near.bounds().size())), 0.03f);

    // The tread goes at 40 m, by the quality's reach.
    const float reach = 40 * Quality::current().detailReach;
    const auto shown = [&](float away) {
        const Vec3 eye = wheel.position() + Vec3(away, 1, 0);
        return std::pair(near.isShownFrom(eye), afar.isShownFrom(eye));
    };
    EXPECT_EQ(shown(reach - 2), std::pair(true, false));
    EXPECT_EQ(shown(reach + 2), std::pair(false, true));
    // Even 5 km away the far wheel is still drawn, so this changeover has no outer limit at that
    // range.
    EXPECT_EQ(shown(5'000), std::pair(false, true));
}

TEST_F(BotCar, ATyresUpperHalfIsSolidOnlyWhileTheCarLeansHardOverItsWheels) {
    const std::array wheels{drive.FrontLeftWheel(), drive.FrontRightWheel(), drive.RearLeftWheel(),
                            drive.RearRightWheel()};
    const auto topOf = [](const SimpleWheel* wheel) -> MeshCollider& {
        return *wheel->object().require<WheelDynamicTopCollider>()._topMeshCollider;
    };
    // Whether a ray along the axle, through the tyre's upper half, meets that half.
    const auto solidAbove = [&](const SimpleWheel* wheel) {
        const Pose hub = wheel->hubPose();
        const Vec3 axle = hub.rotation * Axis::right;
        // Aims at 0.6 of the radius above the hub, in the hub's own frame, so the ray stays in the
        // upper half when the wheel leans or steers. It starts 3 m out along the axle and runs 6
        // m, passing right through. All hits are looked at, because another collider on the way
        // may be met first.
        const Vec3 aim = hub.position + hub.rotation * Axis::up * (wheel->radius * 0.6f);
        for (const RayHit& hit : Physics::raycastAll({aim + axle * 3.f, -axle}, 6))
            if (hit.collider == &topOf(wheel))
                return true;
        return false;
    };
    for (const SimpleWheel* wheel : wheels) {
        EXPECT_FALSE(topOf(wheel).isEnabled()) << "Standing on flat ground";
        EXPECT_FALSE(solidAbove(wheel));
        EXPECT_LT(topOf(wheel).mesh()->bounds().max.y, wheel->radius - 0.02f) << "Smaller than the tyre";
    }

    // Held leaning on its wheels, as on two of them in a scrum: past 30 degrees the ground faces the tyres' sides.
    struct Case {
        float roll; ///< Degrees.
        bool solid;
    };
    // Kinematic, so that gravity and the contacts cannot tip the car out of the pose being tested.
    body.setKinematic(true);
    // Both directions of lean are tried, and upright comes last so that the car stands level when
    // it is released for the steering check.
    for (const Case c : {Case{15, false}, Case{40, true}, Case{-40, true}, Case{0, false}}) {
        // Raises the origin by what a point 0.8 m to the side sinks in the roll, less 2 cm to keep
        // the low wheels on the ground. At 40 degrees that is 0.514 - 0.02 = 0.494 m, and the
        // absolute value gives -40 the same height.
        bot.transform().setPose(
            {{0, 0.8f * std::sin(std::abs(c.roll) * degToRad) - 0.02f, 7}, fromEuler(0, 180, c.roll)});
        yard.runFrames(3);
        int grounded = 0;
        for (const SimpleWheel* wheel : wheels) {
            grounded += wheel->isGrounded();
            // A wheel lifted off the ground stays without its solid half even at 40 degrees, so
            // the expectation is worked out wheel by wheel.
            const bool solid = c.solid && wheel->isGrounded();
            EXPECT_EQ(topOf(wheel).isEnabled(), solid) << c.roll << " degrees, " << wheel->object().name;
            EXPECT_EQ(solidAbove(wheel), solid) << c.roll << " degrees";
        }
        // Without this, a pose that hung in the air would expect no solid halves and pass without
        // testing anything.
        EXPECT_GE(grounded, 2) << c.roll << " degrees";
    }

    // Steered, the half turns with the wheel.
    body.setKinematic(false);
    drive.steerInput = 1;
    yard.run(0.5s);
    const Transform& top = topOf(drive.FrontLeftWheel()).transform();
    EXPECT_LT(angleBetween(top.rotation(), drive.FrontLeftWheel()->hubPose().rotation), 1.f);
    // The first check ties the half to the hub; this one shows that the hub had really turned away
    // from the car's own heading.
    EXPECT_GT(angleBetween(top.rotation(), bot.transform().rotation()), 25.f);
}

} // namespace
} // namespace game
