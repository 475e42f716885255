/*
 * Shoots a winch rope at a point, draws it and keeps a hook on its end. `GrappleTester` casts a
 * ray from the camera, turns the effect towards the hit and has it cast its own ray, whose hit
 * becomes the anchor. While the line renderer is enabled the effect rewrites its points on update,
 * and `copyWinchPos` reads the last of them in its late update, once they are written.
 */
#include "game/vehicles/parts/grapple.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "game/hud/winch_button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

void GrappleEffect::onCreate() {
    lineRenderer = object().get<LineRenderer>();
    instance = this;
}

void GrappleEffect::onDestroy() {
    // The end is left in the world at a shot; it goes with the rope.
    if (joint && !joint->isUnder(transform()))
        joint->object().destroy();
}

bool GrappleEffect::isShown() const {
    return lineRenderer && lineRenderer->isEnabled();
}

void GrappleEffect::DoGrapple() {
    const std::optional<RayHit> hit =
        Physics::raycast({transform().position(), transform().forward()}, reach, mask, Triggers::Ignore);
    // A miss also hides a rope that was already out. The overload that takes a point leaves this
    // flag alone.
    if (lineRenderer)
        lineRenderer->setEnabled(hit.has_value());
    if (hit)
        DoGrapple(hit->point);
}

void GrappleEffect::DoGrapple(Vec3 at) {
    point = grapplePoint = at;
    scaledTimeOffset = spiralTimeOffset = 0;
    if (lineRenderer && std::ssize(lineRenderer->points) != Segments)
        lineRenderer->points.assign(std::max(Segments, 0), transform().position());
    // Shifts where the noise is read, so that shots differ: two of them 2 s apart read it 20 units
    // apart.
    lastGrappleTime = static_cast<float>(Time::now() * 10);
    if (btn) {
        btn->shotedFinish();
        btn->winchPos = at;
    }
    if (joint) {
        // Taken out of the winch's hierarchy, or the end would move with it instead of staying at
        // the anchor.
        joint->setParent(nullptr);
        joint->setPosition(at);
        joint->object().setActive(true);
    }
}

void GrappleEffect::StopGrapple() {
    if (lineRenderer)
        lineRenderer->setEnabled(false);
    if (joint)
        joint->object().setActive(false);
}

void GrappleEffect::onUpdate() {
    if (isShown())
        drawRope();
}

void GrappleEffect::drawRope() {
    const Vec3 origin = transform().position();
    const Vec3 toAnchor = grapplePoint - origin;
    const float length = glm::length(toAnchor);
    const Vec3 direction = normalized(toAnchor);

    // With the default speeds the clock gains 3 a second and the rope is fully out at 0.5, after
    // about 0.17 s. From then on the spiral no longer travels.
    const float reached = std::clamp(scaledTimeOffset * DistanceSpeed, 0.f, 1.f);
    scaledTimeOffset += Speed * Time::delta();
    if (reached < 1)
        spiralTimeOffset += Speed * SpiralSpeed * Time::delta();
    const float drawn = length * reached;

    const Vec3 up = transform().up(), right = transform().right();
    std::vector<Vec3>& points = lineRenderer->points;
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const Vec3 along = direction * drawn * t;
        // Turns counted from the winch, less those travelled: 10 m out, at 0.5 a metre and an
        // offset of 2, this is 3. Near the winch it falls below 0, so `Curve` is read beyond 0..1
        // both ways.
        const float s = glm::length(along) * Frequency - spiralTimeOffset;
        const float g = Curve.evaluate(s);
        const float h = Curve.evaluate(s + HorizontalOffset);
        const float u = scaledTimeOffset - t * Scale + lastGrappleTime;
        const float p = noise(0, u), q = noise(u, 0);
        const float m = MagnitudeOverTime.evaluate(scaledTimeOffset) * MagnitudeOverDistance.evaluate(t);
        // Not scaled by `m`, so the sag stays when the spiral fades. It is added along world up,
        // so the product has to be negative for the rope to hang.
        const float sag = GravityOverDistance.evaluate(t) * GravityOverTime.evaluate(scaledTimeOffset) * Gravity;
        points[i] = origin + along + m * (up * (g * Magnitude.y + Strength * (p - 0.5f) * 2)) +
                    m * (right * (h * Magnitude.x + Strength * (q - 0.5f) * 2)) + Axis::up * sag;
    }
}

void GrappleTester::onCreate() {
    if (!grappleEffect)
        grappleEffect = object().get<GrappleEffect>();
    instance = this;
}

void GrappleTester::onStart() {
    if (!camera && gameplayManager::instance)
        camera = gameplayManager::instance->camMain;
}

void GrappleTester::onUpdate() {
    if (!grappleEffect)
        return;
    if (Input::wasPressed(MouseButton::Left) && camera) {
        const Ray ray = camera->screenRay(Input::mousePosition());
        if (const std::optional<RayHit> hit = Physics::raycast(ray, reach, mask, Triggers::Ignore)) {
            // The effect shoots along its own forward axis, so it is turned first. Its ray starts
            // at the winch and may meet something nearer than the tapped point.
            grappleEffect->transform().lookAt(hit->point);
            grappleEffect->DoGrapple();
            Log::info("hit {}", hit->collider ? hit->collider->object().name : std::string());
        }
    }
    if (Input::wasPressed(MouseButton::Right))
        grappleEffect->StopGrapple();
    if (Input::wasPressed(MouseButton::Middle))
        grappleEffect->DoGrapple(transform().position() + Axis::up * straightUp);
}

void copyWinchPos::onCreate() {
    rest_ = transform().localPose();
}

void copyWinchPos::onLateUpdate() {
    // Once the rope is stowed the hook goes back on the winch, rather than hang where the rope last ended.
    if (!rend || !rend->isEnabled()) {
        // A local pose, so the hook goes along with its parent.
        transform().setLocalPose(rest_);
        return;
    }
    if (!rend->points.empty())
        transform().setPosition(rend->points.back());
}

} // namespace game
