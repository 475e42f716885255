#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "engine/render/view.hpp"

namespace engine {

class RenderTexture;

/// Looks along its object's z axis, and is drawn each frame while it runs. Viewport points run from (0, 0) at the
/// bottom left to (1, 1); screen points are pixels from the bottom left. The z of both is metres ahead of the camera.
class Camera final : public Component {
public:
    enum class Clear { Sky, SolidColor, DepthOnly, Nothing };

    static constexpr std::string_view mainTag = "MainCamera";

    float fieldOfView = 60; ///< Degrees from the bottom edge to the top.
    float nearClip = 0.3f;  ///< Metres.
    float farClip = 1000;   ///< Metres.
    bool orthographic = false;
    float orthographicSize = 5; ///< Metres from the centre to the top edge.

    float depth = 0; ///< Cameras with a higher one are drawn later, over the others.
    Clear clear = Clear::Sky;
    Color background = Color::black;       ///< For `Clear::SolidColor`.
    Rect viewport{{0, 0}, {1, 1}};         ///< The part of the screen or target that it covers.
    std::shared_ptr<RenderTexture> target; ///< Null for the screen.

    LayerMask cullingMask = allLayers;
    std::array<float, 32> layerCullDistances{}; ///< Metres beyond which a layer is not drawn; 0 for the far clip.
    bool drawsShadows = true;

    /// The first running camera whose object is tagged `mainTag`, or null.
    static Camera* main();
    /// The running cameras in the order they are drawn: those with a target first, then by depth.
    static std::vector<Camera*> all();

    /// The viewport in pixels of the screen or target.
    Rect pixelRect() const;
    /// Width over height.
    float aspect() const;

    Vec3 worldToViewport(Vec3 point) const;
    Vec3 viewportToWorld(Vec3 point) const;
    Vec3 worldToScreen(Vec3 point) const;
    Vec3 screenToWorld(Vec3 point) const;
    // Rays start on the near plane.
    Ray viewportRay(Vec2 point) const;
    Ray screenRay(Vec2 point) const;

    /// Half the width and height, in metres, of what it sees so far ahead.
    Vec2 halfSizeAt(float distance) const;
    /// From its drawn pose.
    View view() const;
    /// Whether the mask and the layer's cull distance let it draw a thing, seen from `eye`.
    bool reaches(int layer, const Bounds& bounds, Vec3 eye) const;

    /// Draws into `target` now, also while disabled. Does nothing without a target or without `Graphics`.
    void render();

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;

    Mat4 projection() const;
    Vec2 screenToViewport(Vec2 point) const;
};

} // namespace engine
