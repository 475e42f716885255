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
        ASSERT_NE(shadow, nullptr);
        const MeshRenderer& coarse = shadow->object().require<MeshRenderer>();
        EXPECT_EQ(fine.casterDetail, Renderer::CasterDetail::Fine);
        EXPECT_EQ(coarse.casterDetail, Renderer::CasterDetail::Coarse);
        EXPECT_LT(coarse.drawnMesh()->triangleCount() * 3, fine.drawnMesh()->triangleCount());
        const Bounds shape = fine.drawnMesh()->bounds();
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
    const auto gap = [&] {
        float least = 1e9f;
        for (const Vec3 vertex : coarse.drawnMesh()->vertices())
            least = std::min(least, distance(vertex, side));
        return least;
    };
    const float whole = gap();
    EXPECT_LT(whole, 0.12f);

    auto& dents = drum.require<game::ObjectDeformation>();
    for (int hit = 0; hit < 3; ++hit)
        dents.SetDamage({.DamagePoint = drum.transform().pointToWorld(side),
                         .DamageForce = drum.transform().directionToWorld({-15, 0, 0}),
                         .Normal = drum.transform().directionToWorld({-1, 0, 0})});
    world.run(200ms);
    EXPECT_GT(gap(), whole + 0.1f) << "pushed in with the side";

    dents.ResetObject();
    world.run(200ms);
    EXPECT_FLOAT_EQ(gap(), whole);
}

} // namespace
} // namespace content
