/*
 * Checks the coarse copies that stand in for detailed props, either to cast their shadows or to
 * show them from afar. A copy hangs under the prop as a child named Shadow or Afar, must have far
 * fewer triangles and must stay close to the prop's shape. For things that dent, the tests strike
 * the side, run 200 ms so the copy can follow, then repair it and expect the old shape back. Each
 * prop gets its own world, so nothing carries over between them.
 */
#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/props.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/object_deformation.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace content {
namespace {

using namespace engine;

/// A prop that casts through a coarse copy of itself, and how far that copy may stand off its shape.
struct CoarseProp {
    // Also the name of the object that add makes, by which the test finds it.
    const char* name;
    void (*add)(Object& props);
    float offShape; ///< Metres.
};

TEST(CoarseCasters, ConesAndFuelTanksCastThroughACopyOfAThirdOfTheirTrianglesThatSpansTheirWholeShape) {
    const CoarseProp props[] = {
        {"Cone",
         [](Object& props) {
             addCone(props, {{0, 0, 0}});
         },
         0.01f},
        // A tank's copy is bent after it, so its cells are coarser than a cone's sides.
        {"Cistern",
         [](Object& props) {
             addCistern(props, {{0, 0, 0}}, Color::white, 0.6f);
         },
         0.3f},
    };
    for (const CoarseProp& prop : props) {
        SCOPED_TRACE(prop.name);
        support::World world;
        Object& root = Object::create("Props");
        prop.add(root);
        Object& made = root.transform().find(prop.name)->object();
        const MeshRenderer& fine = made.require<MeshRenderer>();
        const Transform* shadow = made.transform().find("Shadow");
        // Stops the test before a null pointer would be followed.
        ASSERT_NE(shadow, nullptr);
        const MeshRenderer& coarse = shadow->object().require<MeshRenderer>();
        EXPECT_EQ(fine.casterDetail, Renderer::CasterDetail::Fine);
        EXPECT_EQ(coarse.casterDetail, Renderer::CasterDetail::Coarse);
        // Multiplying the coarse count keeps the comparison in whole numbers: 900 fine triangles
        // allow at most 299.
        EXPECT_LT(coarse.drawnMesh()->triangleCount() * 3, fine.drawnMesh()->triangleCount());
        const Bounds shape = fine.drawnMesh()->bounds();
        // Comparing opposite corners of the bounds catches a copy that is too short or too narrow,
        // not one that strays in between.
        EXPECT_LT(distance(coarse.drawnMesh()->bounds().min, shape.min), prop.offShape);
        EXPECT_LT(distance(coarse.drawnMesh()->bounds().max, shape.max), prop.offShape);
    }
}

TEST(CoarseCasters, ADentedDrumCastsThroughACoarseCopyThatFollowsEachDentAndItsRepair) {
    support::World world;
    support::addBlock({0, -1, 0}, {10, 2, 10});
    Object& props = Object::create("Props");
    addDentableBarrel(props, {{0, 0, 0}});
    world.runFrames(2);
    Object& drum = props.transform().find("Steel drum")->object();
    const MeshRenderer& fine = drum.require<MeshRenderer>();
    const MeshRenderer& coarse = drum.transform().find("Shadow")->object().require<MeshRenderer>();
    EXPECT_EQ(fine.casterDetail, Renderer::CasterDetail::Fine);
    EXPECT_EQ(coarse.casterDetail, Renderer::CasterDetail::Coarse);
    EXPECT_LT(coarse.drawnMesh()->triangleCount() * 4, fine.drawnMesh()->triangleCount());

    // How far the copy's surface lies from the middle of the drum's side, in the drum's space.
    const Vec3 side{barrelRadius, barrelHeight / 2, 0};
    // Takes the nearest vertex, so even a whole drum gives a gap. The mesh is asked for anew at
    // each call, so the shape after a dent is the one measured.
    const auto gap = [&] {
        float least = 1e9f;
        for (const Vec3 vertex : coarse.drawnMesh()->vertices())
            least = std::min(least, distance(vertex, side));
        return least;
    };
    const float whole = gap();
    EXPECT_LT(whole, 0.12f);

    auto& dents = drum.require<game::ObjectDeformation>();
    // Three hits at one spot, pushing along -x into the drum, with point and force turned from the
    // drum's space to world space.
    for (int hit = 0; hit < 3; ++hit)
        dents.SetDamage({.DamagePoint = drum.transform().pointToWorld(side),
                         .DamageForce = drum.transform().directionToWorld({-15, 0, 0}),
                         .Normal = drum.transform().directionToWorld({-1, 0, 0})});
    world.run(200ms);
    EXPECT_GT(gap(), whole + 0.1f) << "pushed in with the side";

    dents.ResetObject();
    world.run(200ms);
    // The repair must bring the old vertices back, to within float rounding, not merely something
    // near.
    EXPECT_FLOAT_EQ(gap(), whole);
}

TEST(FarLevels, ShowAThingThatDentsFromAfarThroughACoarseCopyOfItsOwnLookThatFollowsEachDentAndItsRepair) {
    struct DentingProp {
        const char* name;
        void (*add)(Object& props);
        float reach;      ///< Metres from its nearest point.
        Vec3 side;        ///< The middle of its side, in its own space.
        float cell;       ///< Metres that the copy may stand off the shape.
        bool shadowsCopy; ///< Drawn through the copy that its shadow is cast through, which is as coarse.
    };
    const DentingProp props[] = {
        {"Steel drum",
         [](Object& props) {
             addDentableBarrel(props, {{0, 0, 0}}, Livery::blue);
         },
         30,
         {barrelRadius, barrelHeight / 2, 0},
         0.12f,
         true},
        {"Cistern",
         [](Object& props) {
             addCistern(props, {{0, 0, 0}}, Livery::orange, 0.6f);
         },
         40,
         {1.25f, 1.8f, 0},
         0.5f,
         false},
    };
    for (const DentingProp& prop : props) {
        SCOPED_TRACE(prop.name);
        support::World world;
        support::addBlock({0, -1, 0}, {20, 2, 20});
        Object& root = Object::create("Props");
        prop.add(root);
        world.runFrames(2);
        Object& made = root.transform().find(prop.name)->object();
        const MeshRenderer& fine = made.require<MeshRenderer>();
        const MeshRenderer& afar = made.transform().find("Afar")->object().require<MeshRenderer>();
        const MeshRenderer& shadow = made.transform().find("Shadow")->object().require<MeshRenderer>();
        // Compares the identity of the meshes, and is a function so that it can be asked again
        // after the dents.
        const auto sharesShadow = [&] { return afar.drawnMesh() == shadow.drawnMesh(); };
        EXPECT_EQ(sharesShadow(), prop.shadowsCopy);
        EXPECT_LT(afar.drawnMesh()->triangleCount() * 3, fine.drawnMesh()->triangleCount());
        // The copy wears a single material, the fine shape's first.
        EXPECT_EQ(afar.materials(), std::vector{fine.material(0)});
        EXPECT_EQ(afar.tint, fine.tint);
        EXPECT_EQ(afar.casterDetail, Renderer::CasterDetail::Fine)
            << "the shadow's own copy casts where casters are coarse";

        // Seen along the side that is dented, from its nearest point.
        const Vec3 outwards = made.transform().directionToWorld(normalized(Vec3(prop.side.x, 0, 0)));
        // The direction above drops the side's height, so the eye backs away level: for the tank's
        // side at (1.25, 1.8, 0) it is (1, 0, 0) in the tank's space.
        const Vec3 nearest = made.transform().pointToWorld(prop.side);
        // Just inside and just outside the reach: 27 and 33 m for the drum, 36 and 44 m for the
        // tank.
        for (const float away : {prop.reach * 0.9f, prop.reach * 1.1f}) {
            SCOPED_TRACE(testing::Message() << away << " m away");
            const Vec3 eye = nearest + outwards * away;
            EXPECT_EQ(fine.isShownFrom(eye), away < prop.reach);
            // Exactly one of the two is shown at each distance, so the thing neither vanishes nor
            // is drawn twice.
            EXPECT_NE(afar.isShownFrom(eye), fine.isShownFrom(eye));
        }

        const auto gap = [&] {
            float least = 1e9f;
            for (const Vec3 vertex : afar.drawnMesh()->vertices())
                least = std::min(least, distance(vertex, prop.side));
            return least;
        };
        const float whole = gap();
        EXPECT_LT(whole, prop.cell);
        auto& dents = made.require<game::ObjectDeformation>();
        for (int hit = 0; hit < 3; ++hit)
            dents.SetDamage({.DamagePoint = nearest, .DamageForce = -outwards * 15.f, .Normal = -outwards});
        world.run(200ms);
        EXPECT_GT(gap(), whole + 0.1f) << "pushed in with the side";
        // Denting must neither split a shared mesh nor merge separate ones.
        EXPECT_EQ(sharesShadow(), prop.shadowsCopy);
        dents.ResetObject();
        world.run(200ms);
        EXPECT_FLOAT_EQ(gap(), whole);
    }
}

} // namespace
} // namespace content
