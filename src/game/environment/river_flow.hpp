#pragma once

#include "engine/core/object.hpp"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Material;
class MeshRenderer;
} // namespace engine

namespace game {

class bodyMesh;
class softWater;

/// The water of a scene: a river as a line of points, whose textures it scrolls along the flow near the camera. It
/// knows which water volumes the car is in and how high their surface is, and gives the water its look from below
/// when the camera dips under it.
class riverFlow final : public engine::Component {
public:
    static inline engine::Ref<riverFlow> instance;

    enum WaterType { River, Leak, Sea, Small };
    static constexpr float surfaceLift = 0.03f; ///< Metres from a patch to the height that the car reads.

    float speed = 0.5f; ///< Of the textures' scroll.

    // In use: from above and from below, for ordinary and for small water.
    std::shared_ptr<engine::Material> matDef, matDoubleSide, matDefSmall, matDoubleSideSmall;
    std::shared_ptr<engine::Material> matDefNoWet, matDoubleSideNoWet, matDefSmallNoWet, matDoubleSideSmallNoWet;
    std::shared_ptr<engine::Material> matDefWet, matDoubleSideWet, matDefSmallWet, matDoubleSideSmallWet;

    std::array<engine::Ref<engine::MeshRenderer>, 2> softRend;      ///< Of the large patches.
    std::array<engine::Ref<engine::MeshRenderer>, 2> softRendSmall; ///< Of the small ones.

    std::vector<engine::Ref<engine::Transform>> points; ///< The river, downstream.
    int pointN = 0;                                     ///< The point nearest the camera.
    engine::Ref<engine::Transform> curPoint;

    engine::Ref<bodyMesh> car;
    engine::Ref<engine::Transform> cam;

    bool inWater = false; ///< The player's car is in a water volume.
    std::vector<engine::Ref<engine::Collider>> waterColliders;
    int waterTypeN = River;
    float waterHeight = 0;      ///< Of the surface near the car, in the world.
    bool camUnderWater = false; ///< The camera is below the surface.
    bool nearRiver = false;     ///< Water is within a few metres of the player.

    engine::Vec3 dir;   ///< Of the flow where the camera is.
    engine::Vec2 dir2D; ///< Its level part, smoothed.
    engine::Vec2 dir2DVelocity;
    float dampDir2D = 0.2f; ///< Seconds.
    engine::Vec2 offsetVector;

    // The nearest point is looked for among a few samples and then in a window between them.
    int frameCheckN = 0;
    int frameMaxN = 10; ///< Frames between two searches.
    int optiDistCount = 5;
    std::array<float, 6> optiDist{};
    int minN = 0, maxN = 0;

    engine::Ref<softWater> waterSoft;

    void enterWaterTrigger(engine::Collider& col, int type);
    void exitWaterTrigger(engine::Collider& col);
    void enterWaterTriggerNear() { nearRiver = true; }
    void exitWaterTriggerNear() { nearRiver = false; }
    /// 1 shows the water as from below, 0 as from above.
    void setCameraState(int n);
    void setWaterMats(bool wet);
    /// After a respawn.
    void res();
    void hideSoftSmall();
    void checkCloserPoint();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

    void takeCar();
    void checkCamera();
    void findNearestPoint();
    void followFlow();
    void scrollTextures();
    void showUnderwater(bool shown);
};

/// Follows the player and tells the river whether water is near.
class nearWaterChecker final : public engine::Component {
public:
    static constexpr float reach = 4; ///< Metres.

    engine::Ref<engine::Transform> player;

private:
    void onUpdate() override;
};

} // namespace game
