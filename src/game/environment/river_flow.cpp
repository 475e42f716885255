/*
 * Scrolls the water's textures along a line of points and switches its materials when the camera
 * passes the surface. Each update takes the surface height, judges the camera against it, finds
 * the nearest point, smooths the flow there and scrolls by it. The trigger methods track the
 * volumes the car is in, and entering one also sets pointN from the car's position.
 * nearWaterChecker sets nearRiver, which gates the search and, for a River, the change of look.
 */
#include "game/environment/river_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/soft_water.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float unreachable = 10000; // Metres; a sample this far away or further is not counted.

float distanceOrUnreachable(const Ref<Transform>& point, Vec3 from) {
    return point ? distance(point->position(), from) : unreachable;
}

void give(const Ref<MeshRenderer>& renderer, const std::shared_ptr<Material>& material) {
    if (renderer && material)
        renderer->setMaterial(material);
}

} // namespace

void riverFlow::onStart() {
    waterColliders.clear();
    takeCar();
    waterSoft = softWater::instance;
    if (!cam && Camera::main())
        cam = Camera::main()->transform();
    if (points.size() < 2)
        Log::error(
            "[riverFlow] ERROR: At object '{}' in array points less than 2 points! For correct work of water you "
            "need at least 2 points.",
            object().name);
}

void riverFlow::takeCar() {
    if (gameplayManager::instance && gameplayManager::instance->car)
        car = gameplayManager::instance->car->meshBody;
}

void riverFlow::onUpdate() {
    if (!car)
        takeCar();
    // waterSoft->n picks one of the two large patches, so it has to be 0 or 1. Out of the water
    // the last height is kept.
    if (inWater && waterSoft && softRend[waterSoft->n])
        waterHeight = softRend[waterSoft->n]->transform().position().y + surfaceLift;
    checkCamera();
    if (points.size() < 2)
        return;
    // The count rises only while water is near, so by default the search runs on every tenth such
    // frame.
    if (nearRiver && ++frameCheckN >= frameMaxN) {
        frameCheckN = 0;
        findNearestPoint();
    }
    followFlow();
    scrollTextures();
}

// In the water the look is set every frame. Out of it, camUnderWater remembers that the camera was
// still below when the car left, and the look goes back once the camera rises.
void riverFlow::checkCamera() {
    if (!cam)
        return;
    const bool below = cam->position().y < waterHeight;
    if (inWater) {
        camUnderWater = below;
        setCameraState(below ? 1 : 0);
    } else if (camUnderWater && !below) {
        camUnderWater = false;
        setCameraState(0);
    }
}

void riverFlow::findNearestPoint() {
    const Vec3 from = cam ? cam->position() : transform().position();
    const int count = static_cast<int>(points.size());
    int nearestSample = 0;
    float nearest = unreachable;
    for (int k = 0; k < 6; ++k) {
        // With 50 points the samples are 0, 10, 20, 30, 40 and 49. The literal 5 and 6 go with an
        // optiDistCount of 5, so they have to change together.
        const int index = k < 5 ? static_cast<int>(static_cast<float>(k) / optiDistCount * count) : count - 1;
        optiDist[k] = distanceOrUnreachable(points[std::min(index, count - 1)], from);
        if (optiDist[k] < nearest) {
            nearest = optiDist[k];
            nearestSample = k;
        }
    }
    const int step = count / optiDistCount;
    const int center = static_cast<int>(static_cast<float>(nearestSample) / optiDistCount * count);
    if (nearestSample == 0) {
        minN = 0;
        maxN = step;
    } else if (nearestSample == optiDistCount - 1) {
        minN = count - 1 - step;
        maxN = count - 1;
    } else {
        // Half a step to each side: for 50 points, sample 2 has its centre at 20 and a window from
        // 15 to 25, whose upper end is not looked at.
        minN = center - step / 2;
        maxN = center + step / 2;
    }
    maxN = std::min(maxN, count - 1);
    minN = std::max(minN, 0);

    float best = unreachable;
    // If no point in the window is nearer than unreachable, pointN keeps its old value.
    for (int i = minN; i < maxN; ++i)
        if (const float gap = distanceOrUnreachable(points[i], from); gap < best) {
            best = gap;
            pointN = i;
        }
}

void riverFlow::followFlow() {
    const int count = static_cast<int>(points.size());
    // A pointN of 7 gives the way from point 5 to point 6; the clamp keeps k - 1 valid when pointN
    // is 0 or 1. The difference is not normalised, so widely spaced points also scroll the
    // textures faster.
    const int k = std::clamp(pointN - 1, 1, count - 1);
    if (points[k] && points[k - 1])
        dir = points[k]->position() - points[k - 1]->position();
    const float dt = Time::delta();
    dir2D.x = smoothDamp(dir2D.x, dir.x, dir2DVelocity.x, dampDir2D, dt);
    dir2D.y = smoothDamp(dir2D.y, dir.z, dir2DVelocity.y, dampDir2D, dt);
}

void riverFlow::scrollTextures() {
    if (speed == 0)
        return;
    offsetVector += dir2D * speed * Time::delta();
    if (matDef && matDef->has("_norm1"))
        matDef->setTextureOffset("_norm1", offsetVector);
    // The offset is set, not added, so a material shared by several of these fields moves no
    // faster.
    for (const auto& material : {matDoubleSide, matDoubleSideWet, matDefWet, matDoubleSideNoWet, matDefNoWet})
        if (material)
            material->setTextureOffset("_MainTex", offsetVector);
    for (const auto& material : {matDoubleSideWet, matDefWet})
        if (material)
            material->setVector("_offsetAll", {offsetVector.x, offsetVector.y, 0, 0});
}

void riverFlow::enterWaterTrigger(Collider& col, int type) {
    if (std::ranges::count(waterColliders, &col, &Ref<Collider>::get) == 0)
        waterColliders.push_back(col);
    inWater = true;
    checkCloserPoint();
    waterTypeN = type;
}

void riverFlow::exitWaterTrigger(Collider& col) {
    // References gone empty are dropped too, as a volume that no longer exists would otherwise
    // keep the car in the water.
    std::erase_if(waterColliders, [&](const Ref<Collider>& listed) { return listed.get() == &col || !listed; });
    if (!waterColliders.empty())
        return;
    inWater = false;
    if (!cam || cam->position().y >= waterHeight) {
        camUnderWater = false;
        setCameraState(0);
    }
}

void riverFlow::setCameraState(int n) {
    if (waterTypeN == River && !nearRiver)
        return;
    const bool small = waterTypeN == Small;
    const auto& renderers = small ? softRendSmall : softRend;
    const auto& material = n != 0 ? (small ? matDoubleSideSmall : matDoubleSide) : (small ? matDefSmall : matDef);
    for (const Ref<MeshRenderer>& renderer : renderers)
        give(renderer, material);
    showUnderwater(n != 0);
}

void riverFlow::showUnderwater(bool shown) {
    if (!GameplayUiHolder::Instance || !GameplayUiHolder::Instance->UnderwaterView)
        return;
    UnderwaterView& view = *GameplayUiHolder::Instance->UnderwaterView;
    shown ? view.Show() : view.Hide();
}

void riverFlow::setWaterMats(bool wet) {
    // Only the choice changes here; the renderers get it from setCameraState or res.
    matDef = wet ? matDefWet : matDefNoWet;
    matDoubleSide = wet ? matDoubleSideWet : matDoubleSideNoWet;
    matDefSmall = wet ? matDefSmallWet : matDefSmallNoWet;
    matDoubleSideSmall = wet ? matDoubleSideSmallWet : matDoubleSideSmallNoWet;
}

// Sets the look directly, as setCameraState does nothing for a River while nearRiver is off. The
// list is emptied so that volumes entered before do not count afterwards.
void riverFlow::res() {
    waterTypeN = River;
    camUnderWater = false;
    for (const auto* renderers : {&softRend, &softRendSmall})
        for (const Ref<MeshRenderer>& renderer : *renderers)
            give(renderer, matDef);
    showUnderwater(false);
    inWater = false;
    waterColliders.clear();
}

void riverFlow::hideSoftSmall() {
    constexpr float outOfSight = -5000; // Metres.
    for (const Ref<MeshRenderer>& renderer : softRendSmall)
        if (renderer) {
            // With no parent the local position is the world one, so the patch ends up 5000 m down
            // whatever it hung from.
            renderer->transform().setParent(nullptr);
            renderer->transform().setLocalPosition({0, outOfSight, 0});
        }
}

void riverFlow::checkCloserPoint() {
    if (points.size() < 2 || !car)
        return;
    const Vec3 at = car->transform().position();
    int nearest = 0;
    float best = infinity;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (const float gap = distanceOrUnreachable(points[i], at); gap < best) {
            best = gap;
            nearest = i;
        }
    // A next point with a smaller z is preferred: if point 4 is nearest at z 20 and point 5 lies
    // at z 12, pointN becomes 5.
    if (nearest + 1 < static_cast<int>(points.size()) && points[nearest + 1] && points[nearest] &&
        points[nearest + 1]->position().z < points[nearest]->position().z)
        ++nearest;
    pointN = nearest;
    curPoint = points[pointN];
}

void nearWaterChecker::onUpdate() {
    if (!player)
        return;
    transform().setPosition(player->position());
    if (!riverFlow::instance)
        return;
    bool near = false;
    for (const Collider* found : Physics::overlapSphere(player->position(), reach))
        near = near || found->object().tag == "water" || found->object().tag == "waterX";
    // Reported both ways on each update, so nearRiver falls again as soon as no tagged collider is
    // within reach.
    near ? riverFlow::instance->enterWaterTriggerNear() : riverFlow::instance->exitWaterTriggerNear();
}

} // namespace game
