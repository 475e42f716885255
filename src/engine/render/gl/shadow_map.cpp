#include "engine/render/gl/shadow_map.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"

#include <glm/ext/matrix_clip_space.hpp>

#include <numbers>

namespace engine::gl {
namespace {

constexpr float casterReach = 300;       ///< Metres towards the sun from which things still cast shadows.
constexpr float nearCascadeShare = 0.2f; ///< Of the shadow distance.
constexpr float minNearReach = 9;        ///< Metres: takes in the car from the chase camera.
constexpr float maxNearReach = 22;
constexpr float smallestCaster = 3; ///< Texels.
constexpr int contactMapSize = 512;
constexpr float largestContactCaster = 20; ///< Metres: a lorry, but not the land or a batch of scenery.

struct Sphere {
    Vec3 center;
    float radius = 0;
};

/// Up to a whole metre, or for a small cascade to the next of sixteen steps in each doubling: a slowly changing field
/// of view seldom changes the size of a texel, and a small cascade loses little of its sharpness to the rounding.
float roundedUp(float radius) {
    if (!(radius > 0))
        return radius;
    const float step = std::min(1.f, std::exp2(std::floor(std::log2(radius))) / 16);
    return std::ceil(radius / step) * step;
}

/// The smallest ball round the part of the view that is within `reach` of the camera: the cone round the view, cut
/// off by a ball of that reach about the eye.
Sphere sphereAround(const Camera& camera, const View& view, float reach) {
    const float halfDiagonal = length(camera.halfSizeAt(reach));
    if (camera.orthographic) {
        const float ahead = reach / 2;
        return {view.position() + view.forward() * ahead, roundedUp(std::hypot(ahead, halfDiagonal))};
    }
    const float cosine = reach / std::hypot(reach, halfDiagonal);
    // A cone wider than a right angle across has the ball round the rim of its cap, which holds the eye as well. A
    // narrower cone's must reach back to the eye, and passes through the eye and the rim.
    const bool wide = cosine < std::numbers::sqrt2_v<float> / 2;
    const float ahead = wide ? reach * cosine : reach / (2 * cosine);
    const float radius = wide ? reach * std::sqrt(1 - square(cosine)) : ahead;
    return {view.position() + view.forward() * ahead, roundedUp(radius)};
}

} // namespace

ShadowMap::ShadowMap() {
    constexpr int awayFromSun = -2;
    solid_.state = cutOut_.state = {.twoSided = true, .depthBias = awayFromSun};
    cutOut_.setFloat("_Cutoff", 0.5f);
}

ShadowMap::Plan ShadowMap::planFor(const Quality& quality, float farClip) {
    if (quality.shadows == Quality::Shadows::Off) {
        const float reach = std::min(quality.contactShadowDistance, farClip);
        return {Quality::Shadows::Hard, contactMapSize, {reach, reach}, largestContactCaster};
    }
    const float reach = std::min(quality.shadowDistance, farClip);
    const float nearReach = std::min(reach, clamp(reach * nearCascadeShare, minNearReach, maxNearReach));
    return {quality.shadows, clampInt(quality.shadowMapSize, 256, 2048), {nearReach, reach}};
}

Quality::Shadows ShadowMap::aim(const Camera& camera, const View& view, const Light& sun, FrameValues& frame) {
    plan_ = planFor(Quality::current(), camera.farClip);
    if (!(plan_.reaches.back() > 0))
        return Quality::Shadows::Off;
    placeCascades(camera, view, sun, frame);
    return plan_.kind;
}

void ShadowMap::placeCascades(const Camera& camera, const View& view, const Light& sun, FrameValues& frame) {
    const float reach = plan_.reaches.back();
    const Mat4 worldToSun = mat4_cast(conjugate(lookRotation(sun.transform().forward())));
    const Sphere all = sphereAround(camera, view, reach);
    const float centerDepth = (worldToSun * Vec4(all.center, 1)).z;
    const float nearest = centerDepth - all.radius - casterReach;
    const float farthest = centerDepth + all.radius;

    for (int i = 0; i < cascadeCount; ++i) {
        const Sphere sphere = sphereAround(camera, view, plan_.reaches[i]);
        Cascade& cascade = cascades_[i];
        cascade.casters.clear();
        cascade.texelSize = 2 * sphere.radius / plan_.size;
        const Vec2 center = floor(Vec2(worldToSun * Vec4(sphere.center, 1)) / cascade.texelSize) * cascade.texelSize;
        const Vec2 low = center - sphere.radius, high = center + sphere.radius;
        cascade.worldToClip = glm::orthoLH_NO(low.x, high.x, low.y, high.y, nearest, farthest) * worldToSun;
        cascade.frustum = Frustum(cascade.worldToClip);
        frame.cascades[i] = {center, 1 / sphere.radius, cascade.texelSize};
    }
    frame.worldToLight = glm::orthoLH_ZO(-1.f, 1.f, -1.f, 1.f, nearest, farthest) * worldToSun;
    frame.shadowStrength = clamp01(sun.shadowStrength);
    frame.shadowDistance = reach;
    frame.shadowMapSize = static_cast<float>(plan_.size);
}

bool ShadowMap::mayShadow(const Bounds& bounds, Vec3 viewpoint) const {
    return lengthSquared(bounds.closestPoint(viewpoint) - viewpoint) < square(plan_.reaches.back());
}

unsigned ShadowMap::cascadesOf(const Bounds& bounds) const {
    const float size = maxComponent(bounds.size());
    if (size > plan_.largestCaster)
        return 0;
    // A coarse cascade that reaches no further than the fine one would never be seen.
    const int used = plan_.reaches.back() > plan_.reaches.front() ? cascadeCount : 1;
    unsigned set = 0;
    for (int i = 0; i < used; ++i)
        if (size > smallestCaster * cascades_[i].texelSize && cascades_[i].frustum.touches(bounds))
            set |= 1u << i;
    return set;
}

void ShadowMap::addCaster(unsigned cascades, const DrawQueue::Kind& surface, const Instance& instance) {
    const Texture* holes = surface.material->getFloat("_Cutoff") > 0 ? surface.material->mainTexture().get() : nullptr;
    const DrawQueue::Kind kind{
        .material = holes ? &cutOut_ : &solid_, .mainTexture = holes, .mesh = surface.mesh, .subMesh = surface.subMesh};
    // The shadow shader has no use for a tint, and takes the tiling of the holes in its place.
    const Instance caster{instance.rows, holes ? surface.material->getVector("_MainTex") : Vec4(0)};
    for (int i = 0; i < cascadeCount; ++i)
        if (cascades >> i & 1)
            cascades_[i].casters.add(kind, caster, 0);
}

void ShadowMap::allocate() {
    allocatedSize_ = plan_.size;
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, plan_.size * cascadeCount, plan_.size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
}

DrawCount ShadowMap::draw(Device& device) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (allocatedSize_ != plan_.size)
        allocate();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    DrawCount drawn;
    for (int i = 0; i < cascadeCount; ++i) {
        glViewport(i * plan_.size, 0, plan_.size, plan_.size);
        device.setFrame({.worldToClip = cascades_[i].worldToClip});
        drawn += cascades_[i].casters.drawOpaque(device, nullptr);
    }
    return drawn;
}

} // namespace engine::gl
