/*
 * Checks how a bot's body dents, loses hit points, dies and sheds parts. The fixture builds a
 * small bot and records what its deformation and health components report as lines of text, so
 * tests can compare events and their order. Hits arrive either straight through SetDamage or from
 * real collisions, which are queued and dealt with in a later frame. From there a hit moves nearby
 * nodes, costs health and may tear off a hinged part, and a repair undoes the dents and the
 * tearing. The second fixture extends the first with such a part.
 */
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

/// A bot body at the origin with one skinner of three nodes in a row along x, 0.5 m apart, and its hit points.
class BotDamage : public testing::Test {
protected:
    support::World world;
    // These pointers are filled in by the constructor. The bot's objects own the components, so
    // nothing is freed here.
    SoftDeformation* damage = nullptr;
    HealthController* health = nullptr;
    fastNode* skinner = nullptr;
    std::vector<std::string> events;

    BotDamage() {
        assemble([&] {
            Object& bot = Object::create("Bot");
            Object& body = bot.addChild("body");
            body.add<MeshFilter>(support::boxCorners(Vec3(1)));
            skinner = &body.add<fastNode>();
            skinner->mob = true;
            for (int i = 0; i < 3; ++i) {
                Object& node = skinner->object().addChild("node");
                node.transform().setLocalPosition({0.5f * i, 0, 0});
                skinner->controlPoints.push_back(node.transform());
            }
            skinner->noAttachFromChildren = true;
            damage = &bot.add<SoftDeformation>();
            damage->_fastNode.push_back(*skinner);
            health = &bot.add<HealthController>();
        });
        // The listeners are added after the first frame, so the event list holds nothing from the
        // bot's own start.
        world.runFrames(1);
        damage->OnGetDamage.add(this, &BotDamage::noteHit);
        health->OnHealthChanged.add(this, &BotDamage::noteHealth);
        health->OnTakeDamage.add(this, &BotDamage::noteDamage);
        health->OnDeath.add(this, &BotDamage::noteDeath);
    }

    // A node's local position is its dent, since at rest the y of every node is 0.
    Vec3 node(int i) const { return damage->controlPoints().at(i)->localPosition(); }
    void noteHit(const DamageData& hit) { events.push_back(fmt::format("hit {}", length(hit.DamageForce))); }
    void noteHealth(float current, float most) { events.push_back(fmt::format("health {}/{}", current, most)); }
    void noteDamage(float amount, Transform* from) {
        // A hit may have no source. It is written as "nothing", which keeps a null pointer from
        // being followed.
        events.push_back(fmt::format("damage {} from {}", amount, from ? from->object().name : "nothing"));
    }
    void noteDeath(Transform* from) {
        events.push_back(fmt::format("death by {}", from ? from->object().name : "nothing"));
    }
};

TEST_F(BotDamage, AHitPushesEveryNodeWithinItsRadiusByTheSameStepAlongTheForce) {
    struct Case {
        const char* what;
        Vec3 force;
        Vec3 normal;
        std::array<float, 3> shift; ///< Of each node, along -y.
    };
    // The hit is at the first node. The radius is the speed, between 0.1 and 1 m; the step min(speed x radius, 0.1).
    const Case cases[] = {
        {"no force: radius 0.1, no step", {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"a speed of exactly 0.5 m/s reaches 0.5 m, strictly short of the second node",
         {0, -0.5f, 0},
         {0, -1, 0},
         {0.1f, 0, 0}},
        {"slow: step 0.2 x 0.2", {0, -0.2f, 0}, {0, -1, 0}, {0.04f, 0, 0}},
        {"fast: the radius stops at 1 m", {0, -80, 0}, {0, -1, 0}, {0.1f, 0.1f, 0}},
        {"against the normal: no dent", {0, -20, 0}, {0, 1, 0}, {0, 0, 0}},
    };
    for (const Case& hit : cases) {
        // Puts the nodes back first, so that each case is measured from rest and the steps do not
        // add up.
        damage->Repair(false);
        // At 80 m/s the radius is held at 1 m. The nodes at 0 and 0.5 m move by the largest step
        // of 0.1, while the one at exactly 1 m is out of reach because the limit itself does not
        // count.
        damage->SetDamage({.DamagePoint = {0, 0, 0}, .DamageForce = hit.force, .Normal = hit.normal});
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(node(i).y, -hit.shift[i], 1e-5f) << hit.what << ", node " << i;
    }
    EXPECT_EQ(std::ranges::count_if(events, [](const std::string& e) { return e.starts_with("hit"); }), 5)
        << "Even a hit that dents nothing is reported";
}

TEST_F(BotDamage, EachContactOfACollisionDentsOnceInTheNextFrameAndCostsItsSpeedInHitPoints) {
    // A crate dropped onto the bot's own box collider, square on: four corner contacts at about 4 m/s.
    Rigidbody& bot = damage->object().add<Rigidbody>();
    // A kinematic body is not pushed away by the crate, so the nodes stay where the test expects
    // them.
    bot.setKinematic(true);
    damage->object()
        .addChild("shell")
        .add<BoxCollider>(Vec3(2, 0.2f, 2))
        .transform()
        .setLocalPosition({0.5f, -0.1f, 0});
    // The shell's top lies at y = 0 and the crate's underside at 0.9 - 0.25 = 0.65, which is the
    // height of the fall.
    Rigidbody& crate = support::addCrate({0.5f, 0.9f, 0}, Vec3(0.5f), 50);
    crate.object().name = "Crate";
    ASSERT_TRUE(world.runUntil([&] { return !events.empty(); }, 2s));

    const auto hits = std::ranges::count_if(events, [](const std::string& e) { return e.starts_with("hit"); });
    EXPECT_GE(hits, 3);
    EXPECT_LT(node(0).y, -0.05f) << "Pushed down along the crate's way";
    // Falling 0.65 m gives the square root of 2 x 9.81 x 0.65, about 3.57 m/s, and each contact
    // costs that many points out of 100. The tolerance grows with the number of contacts, as each
    // may be off by up to 0.3.
    EXPECT_NEAR(health->CurrentHealth(), 100 - hits * 3.57f, hits * 0.3f) << "It falls 0.65 m";
    EXPECT_THAT(events, testing::Contains(testing::HasSubstr("from Crate")));
}

/// Repairs the bot as a crash reaches it, before the hits of that crash are dealt with.
class RepairOnImpact : public Component {
public:
    // Must be set before the first collision, because it is used there without a check.
    Ref<SoftDeformation> damage;
    bool full = false;

private:
    void onCollisionEnter(const Collision&) override { damage->Repair(full); }
};

TEST_F(BotDamage, ARepairPutsTheNodesBackAndOnlyAFullOneForgetsTheHitsStillQueued) {
    Object& bot = damage->object();
    bot.add<Rigidbody>().setKinematic(true);
    bot.addChild("shell").add<BoxCollider>(Vec3(2, 0.2f, 2)).transform().setLocalPosition({0.5f, -0.1f, 0});
    // The plain repair runs first. It puts the nodes back but leaves the queue alone, so the hits
    // of the same crash still dent the bot a frame later.
    for (const bool full : {false, true}) {
        auto& repairer = bot.add<RepairOnImpact>();
        repairer.damage = *damage;
        repairer.full = full;
        // The crate has 0.25 m to fall, which takes about 0.23 s, so it lands within the 300 ms
        // run.
        Rigidbody& crate = support::addCrate({0.5f, 0.5f, 0}, Vec3(0.5f), 50);
        events.clear();
        world.run(300ms);
        EXPECT_EQ(events.empty(), full);
        EXPECT_EQ(node(0).y < -0.05f, !full)
            << (full ? "A full repair forgets the queued hits" : "The queued hits land after a plain repair");
        // Crate and repairer go before the next round. A repairer left behind would still answer
        // the next crash with its own setting, and the full repair clears dents and hits that
        // remain.
        crate.object().destroyNow();
        repairer.destroyNow();
        damage->Repair(true);
    }
}

TEST_F(BotDamage, SetUpSkipsBrokenSkinnersAndIsDoneOnce) {
    const auto skinner = [](std::function<void(fastNode&)> setUp) -> fastNode& {
        return support::spawn<fastNode>([&](fastNode& node) {
            node.noAttachFromChildren = true;
            node.setEnabled(false); // Only its points matter here.
            setUp(node);
        });
    };
    fastNode& empty = skinner([](fastNode&) {});
    // One null point spoils the whole skinner: its other point is valid, yet the list of control
    // points must stay empty.
    fastNode& holed = skinner([](fastNode& node) { node.controlPoints = {node.transform(), nullptr}; });
    SoftDeformation& broken = support::spawn<SoftDeformation>([&](SoftDeformation& soft) {
        soft._fastNode = {nullptr, empty, holed};
    });
    world.runFrames(1);
    EXPECT_TRUE(support::wasLogged("SoftDeformation: Node Test object has no control points"));
    EXPECT_TRUE(support::wasLogged("SoftDeformation: ControlPoint 1 is null in node Test object"));
    EXPECT_TRUE(support::wasLogged("SoftDeformation: No valid control points found!"));
    EXPECT_TRUE(broken.controlPoints().empty());
    broken.SetDamage({.DamageForce = {0, -5, 0}, .Normal = {0, -1, 0}}); // Nothing to dent, and nothing fails.

    damage->_fastNode.push_back(holed);
    // The set-up already ran in the first frame. Running it again must not add the three nodes a
    // second time, which would make six.
    damage->InitializeDeformationData();
    EXPECT_EQ(damage->controlPoints().size(), 3u);
}

TEST_F(BotDamage, ALifeEndsOnceAndOnlyAResetStartsAnother) {
    Transform& rammer = Object::create("Rammer").transform();
    health->SetHealth(10);
    events.clear();
    // Taking 30 from 10 stops at 0, yet the damage event reports the full 30. Health is reported
    // first, then the damage, then the death. The second hit, the call to Die and the healing come
    // after death and must leave no trace.
    health->TakeDamage(30, &rammer);
    health->TakeDamage(30, &rammer);
    health->Die(&rammer);
    health->Heal(50);
    EXPECT_THAT(events, testing::ElementsAre("health 0/100", "damage 30 from Rammer", "death by Rammer"));

    events.clear();
    health->ResetHealth();
    // Zero and negative amounts are ignored altogether, so a negative hit cannot heal and neither
    // one adds an event.
    health->TakeDamage(0, &rammer);
    health->TakeDamage(-5, &rammer);
    health->Die(nullptr);
    health->Die(nullptr);
    EXPECT_THAT(events, testing::ElementsAre("health 100/100", "death by nothing")) << "Die does not report health";
    EXPECT_FALSE(health->IsAlive());
}

TEST_F(BotDamage, TheMultiplierStaysWithinItsRangeAndNoMaximumMeansNoShare) {
    // The strength is held between 0.1 and 1, so even a setting of 0 lets hits cost something.
    health->SetDeformationStrength(5);
    EXPECT_EQ(health->_damageMultiplier, 1);
    health->SetDeformationStrength(0);
    EXPECT_FLOAT_EQ(health->_damageMultiplier, 0.1f);
    // The force runs against the normal and dents nothing, but it still costs health: 40 x 0.1 = 4
    // points, which leaves 96.
    damage->SetDamage({.DamageForce = {0, -40, 0}, .Normal = {0, 1, 0}});
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 96);
    // With no maximum the share is defined as 0, which avoids a division by zero.
    health->_maxHealth = 0;
    EXPECT_EQ(health->HealthPercentage(), 0);
}

/// A part on a hinge to the bot, skinned on one node at its middle, 1 m to the bot's right.
class BotPart : public BotDamage {
protected:
    JointController* part = nullptr;
    Object* partObject = nullptr;

    BotPart() {
        // The base constructor has already run a frame, so the part joins a bot that is set up and
        // must register itself with the deformation that is handed to it.
        assemble([&] {
            Object& bot = damage->object();
            bot.add<Rigidbody>().setKinematic(true);
            partObject = &bot.addChild("hood");
            partObject->transform().setLocalPosition({1, 0, 0});
            partObject->add<Rigidbody>().setMass(10);
            // The collider starts switched off and comes on when the part breaks away. A repair
            // switches it off again.
            partObject->add<MeshCollider>(support::boxCorners(Vec3(0.5f)), true).setEnabled(false);
            auto& hinge = partObject->add<HingeJoint>();
            hinge.setConnectedBody(&bot.require<Rigidbody>());
            hinge.useLimits = true;
            partObject->add<MeshFilter>(support::boxCorners(Vec3(0.5f)));
            auto& nodes = partObject->add<fastNode>();
            nodes.mob = true;
            nodes.noAttachFromChildren = true;
            nodes.controlPoints = {partObject->addChild("node").transform()};
            part = &partObject->add<JointController>();
            part->_softDeformation = *damage;
            part->_hingeJoint = hinge;
            part->_fastNode = nodes;
        });
        world.runFrames(1);
    }

    void hit(Vec3 point, float speed) {
        // Force and normal point the same way, so these hits are of the kind that dents.
        damage->SetDamage({.DamagePoint = point, .DamageForce = {0, -speed, 0}, .Normal = {0, -1, 0}});
    }
};

TEST_F(BotPart, OnlyAHardHitNearItTearsItOffAndARepairPutsItBack) {
    // The part's node is at x = 1. A speed of 10 right on it is still too soft, and 30 is no use
    // from 0.6 m away. Below, 11 from 0.4 m is enough.
    hit({1, 0, 0}, 10);
    hit({1.6f, 0, 0}, 30);
    world.runFrames(3);
    EXPECT_FALSE(part->isBroken()) << "Too soft, or too far";
    EXPECT_EQ(partObject->transform().parent(), &damage->transform());

    // The part counts as broken and loses its parent within the call itself, while the hinge goes
    // at the next physics step. That is why the hinge is checked only after the world has run.
    hit({1.4f, 0, 0}, 11);
    EXPECT_TRUE(part->isBroken());
    EXPECT_EQ(partObject->transform().parent(), nullptr);
    EXPECT_TRUE(partObject->require<MeshCollider>().isEnabled());
    world.run(1s);
    EXPECT_EQ(partObject->get<HingeJoint>(), nullptr) << "The hinge gives at the next step";
    EXPECT_LT(partObject->transform().position().y, -1) << "It falls away";

    // A plain repair is enough to bring the part back to its parent, its place and its
    // switched-off collider.
    damage->Repair(false);
    EXPECT_FALSE(part->isBroken());
    EXPECT_EQ(partObject->transform().parent(), &damage->transform());
    EXPECT_EQ(partObject->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_FALSE(partObject->require<MeshCollider>().isEnabled());
    // Runs for a second under gravity, because a part that was put back without a working hinge
    // would look right at first and then fall.
    world.run(1s);
    EXPECT_NEAR(partObject->transform().localPosition().y, 0, 0.01f) << "A new hinge holds it";
    hit({1, 0, 0}, 20);
    EXPECT_TRUE(part->isBroken()) << "And it can be torn off again";
}

} // namespace
} // namespace game
