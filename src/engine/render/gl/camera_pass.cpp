/*
 * Draws one camera's view from start to end. It first settles the frame's values, the features,
 * the shadow map's aim and the lamps, since collect relies on them as it sorts renderers into
 * shadow casters, opaque surfaces and blended ones. Then it draws the shadows if something in view
 * receives them, prepares the surface, and draws the opaque queue, the sky and the blended queue.
 */
#include "engine/render/gl/camera_pass.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/renderer.hpp"

namespace engine::gl {

void CameraPass::draw(const Camera& camera, const Surface& surface, FrameStats& stats) {
    const View view = camera.view();
    FrameValues frame = frameOf(camera, view);
    // Replacing the whole struct also sets shadows back to 0, where they stay if no sun casts any.
    features_ = {.simple = Quality::current().isSimple(), .fog = frame.fogRate > 0};
    coarseCasters_ = Quality::current().coarseCasters;
    if (const Light* sun = Light::sun(); camera.drawsShadows && sun && sun->castsShadows && sun->intensity > 0)
        features_.shadows = static_cast<std::uint8_t>(shadowMap_.aim(camera, view, *sun, frame));
    lamps_.gather(view);

    shadowsSeen_ = false;
    opaque_.clear();
    blended_.clear();
    for (Renderer* renderer : engineSystem<RenderLists>().renderers)
        if (camera.cullingMask & layerMask(renderer->object().layer()))
            renderer->guard([&] { collect(*renderer, camera, view); });
    if (shadowsSeen_)
        stats.shadows += shadowMap_.draw(device_);

    // This follows the shadow map's drawing so that the surface and viewport set here are those in
    // force for the draws below.
    prepareSurface(camera, surface);
    device_.setFrame(frame);
    stats.scene += opaque_.drawOpaque(device_, &lamps_);
    if (camera.clear == Camera::Clear::Sky)
        skyLight_.drawSky();
    stats.scene += blended_.drawBlended(device_, &lamps_);
}

FrameValues CameraPass::frameOf(const Camera& camera, const View& view) const {
    FrameValues frame = skyLight_.frameFor(camera.farClip);
    const float halfHeight = std::tan(camera.fieldOfView * degToRad / 2);
    frame.worldToClip = view.worldToClip;
    // For a 60 degree field of view halfHeight is tan 30, about 0.577, so the top middle of the
    // screen, (0, 1, 1), becomes forward + 0.577 up.
    frame.clipToRay = Mat3(view.right() * halfHeight * camera.aspect(), view.up() * halfHeight, view.forward());
    frame.eye = view.orthographic ? Vec4(-view.forward(), 0) : Vec4(view.position(), 1);
    frame.viewpoint = Vec4(view.position(), 1);
    return frame;
}

void CameraPass::collect(Renderer& renderer, const Camera& camera, const View& view) {
    if (!renderer.isShownFrom(view.position()))
        return;
    const Bounds bounds = renderer.bounds();
    const int layer = renderer.object().layer();
    using Detail = Renderer::CasterDetail;
    // Coarse casters are never drawn in view; they can only cast shadows.
    const bool inView = renderer.casterDetail != Detail::Coarse && view.frustum.touches(bounds);
    const bool casts = renderer.castsShadows && (renderer.casterDetail == Detail::Any ||
                                                 (renderer.casterDetail == Detail::Coarse) == coarseCasters_);
    const unsigned cascades = features_.shadows && casts ? shadowMap_.cascadesOf(bounds) : 0;
    // What is out of view must still go on if its shadow reaches a cascade.
    if ((!inView && cascades == 0) || !camera.reaches(layer, bounds, view.position()))
        return;
    const auto [mesh, matrix] = renderer.geometry(view);
    if (!mesh || mesh->triangles().empty())
        return;

    DrawQueue::Kind kind{.mesh = mesh,
                         .lamps = inView ? lamps_.shiningOn(bounds, layer) : 0,
                         .features = features_,
                         .mirrored = determinant(Mat3(matrix)) < 0,
                         .reflects = renderer.usesReflections};
    kind.features.lamps = Lamps::roomFor(kind.lamps);
    // Beyond the shadows' reach, the cheaper form of its shaders draws it just the same.
    if (!renderer.receivesShadows || !shadowMap_.mayShadow(bounds, view.position()))
        kind.features.shadows = 0;
    shadowsSeen_ |= inView && kind.features.shadows;

    // The transpose turns rows into columns, of which the first three are kept; the dropped bottom
    // row is 0, 0, 0, 1 for an affine matrix.
    const Instance instance{glm::mat3x4(transpose(matrix)), renderer.tint.toVector()};
    const Vec3 offset = bounds.center() - view.position();
    const float away = view.orthographic ? dot(offset, view.forward()) : length(offset);
    for (int slot = 0; const std::shared_ptr<Material>& material : renderer.materials()) {
        // Surplus materials draw the last submesh again: three materials on two submeshes use 0, 1
        // and 1. A null material still uses up its slot.
        kind.subMesh = std::min(slot++, mesh->subMeshCount() - 1);
        if (!material || mesh->triangles(kind.subMesh).empty())
            continue;
        kind.material = material.get();
        kind.order = material->state.order + renderer.sortingOrder;
        const bool isOpaque = material->state.blend == Blend::Opaque;
        if (isOpaque && cascades != 0)
            shadowMap_.addCaster(cascades, kind, instance);
        // Going by its far side puts the ground, which hides little, after the things that stand on it.
        if (inView && isOpaque)
            opaque_.add(kind, instance, away + length(bounds.extents()));
        else if (inView)
            blended_.add(kind, instance, away);
    }
}

void CameraPass::prepareSurface(const Camera& camera, const Surface& surface) {
    // Rounding both corners, not the size, makes viewports that share an edge meet without gap or
    // overlap.
    const Vec2i corner(round(camera.viewport.min * Vec2(surface.size())));
    const Vec2i size = max(Vec2i(round(camera.viewport.max * Vec2(surface.size()))) - corner, 0);
    surface.bind();
    glViewport(corner.x, corner.y, size.x, size.y);
    if (camera.clear == Camera::Clear::Nothing)
        return;
    // glClear heeds the scissor box but not the viewport, so a camera with only part of the
    // surface needs the box to spare the rest.
    if (size != surface.size() || corner != Vec2i(0)) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(corner.x, corner.y, size.x, size.y);
    }
    const Color color = camera.background;
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear leaves depth alone while the depth mask is off, as a blended draw leaves it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            (camera.clear == Camera::Clear::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
}

} // namespace engine::gl
