#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class Rigidbody;
class SpringJoint;
} // namespace engine

namespace game {

class doorJoint;
class SimulateCloth;

/// Makes a node of a spring net a kinematic body with a ball round it, on the layer of such nodes.
engine::Rigidbody& makeSpringNode(engine::Object& node);
/// Lets the spring keep the distance that its two nodes now lie apart. A node is a point, so the spring hangs on its
/// neighbour's middle: the net can turn about a node that is held, and sags and swings.
void restSpring(engine::SpringJoint& spring);

/// Lets a hinged part go limp: once one of its ends is pushed far enough, its nodes become bodies on springs and hang
/// from the other end. Add it after the part's `doorJoint`, which it switches off.
class springSoftness final : public engine::Component {
public:
    bool isFender = false;              ///< Its ends lie along z, and it can be pulled off.
    float springValue = 100000;         ///< N/m.
    float dampValue = 0;                ///< N per m/s.
    float toleranceValue = 0;           ///< Metres.
    float offsetToEnable = 0.5f;        ///< Metres that a fender's end must move; other parts have a fixed figure.
    float distOffsetCheckToPull = 0.9f; ///< Metres that a fender's node 2 must move to pull it off.

    std::vector<engine::Ref<engine::Rigidbody>> rigids; ///< For each node.
    std::vector<engine::Ref<engine::SpringJoint>> allJoint;
    bool nowSoftness = false; ///< It is limp.
    bool pulled = false;      ///< It has been pulled off.
    bool breaked = false;     ///< Either of the two.

    void enableSoftness();
    /// The springs rest in the shape that the net has now.
    void updateUnchorePositions();
    /// Hands the three values above to every spring.
    void updateAllSoftness();
    void repair();

    // The quick net: six proxies on springs, which lead six nodes of a bumper.
    void createFastConnections();
    void AddFastJoint(int holder, int connected);
    void enableFastJoints();
    void disablaeFastJoints();

private:
    struct End {
        int node = 0;
        engine::Vec3 rest;
        bool isOffset = false; ///< It has moved past the threshold.
        bool isPinned = false;
    };

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void findSides(int axis);
    void createSoftnessNet();
    engine::SpringJoint& join(engine::Rigidbody& holder, engine::Rigidbody& connected) const;
    void followSlowMotion();
    void checkPull();
    void checkSides();
    void setNodesMoving(bool moving);
    void keepSkinning(bool always) const;
    void retakeCollider() const;
    engine::Vec3 placeOf(int node) const;

    engine::Ref<SimulateCloth> cloth;
    engine::Ref<doorJoint> jointMain;
    std::array<End, 2> sides;
    engine::Vec3 checkTransformInitPos;
    bool firstFrameRecalculate = false; ///< The collider takes the mesh once more, after it has been bent.

    std::vector<engine::Ref<engine::Rigidbody>> fastJointsRigids;
    bool nowFastJoints = false;
};

} // namespace game
