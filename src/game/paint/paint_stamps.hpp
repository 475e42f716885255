#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/render/effects/projected_decal.hpp"

#include <map>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class Text;
} // namespace engine

namespace game {

/// The texture that stamps are painted into, through the UVs of the surface that they are thrown onto. It starts as
/// the main texture of `startMaterial`, and clearing goes back to that. Stamps that are still being placed show on it
/// without becoming part of it. It takes its starting picture at its first late update.
class PaintableTexture : public engine::Component {
public:
    std::shared_ptr<engine::Texture> texture;        ///< What the body shows; its size is kept.
    std::shared_ptr<engine::Material> startMaterial; ///< Its main texture is the starting picture; none is clear.
    engine::Ref<engine::MeshFilter> surface;         ///< Its mesh is where stamps land, in world space.

    /// Drops everything painted and shows the starting picture again.
    void Clear();
    /// Shows a stamp for this frame only.
    void preview(const void* owner, const engine::ProjectedDecal& decal);
    /// Paints a stamp for good.
    void paint(const engine::ProjectedDecal& decal);

private:
    void onLateUpdate() override;
    void restore(engine::Texture::Region region);
    const engine::Mesh* surfaceMesh() const;
    void ensureStarted();

    /// One frame's stamps that are being placed.
    using Previews = std::map<const void*, engine::ProjectedDecal>;

    engine::Image lasting_;               ///< Without the previews.
    Previews previews_, shownPreviews_;   ///< Asked for in this frame, and on show.
    engine::Texture::Region previewArea_; ///< Where the previews on show lie.
    engine::Texture::Region painted_;     ///< Where lasting paint went since the last frame.
};

/// The picture of one stamp and how it is laid on: turned, sized, mirrored and tinted.
class StampDecal : public engine::Component {
public:
    std::shared_ptr<engine::Texture> texture; ///< The picture; a text stamp draws its own.
    engine::Color color = engine::Color::white;
    float angle = 0;                   ///< Degrees, anticlockwise as seen along its forward axis.
    float radius = 0.3f;               ///< Metres from the middle to the edge of its longer side.
    engine::Vec3 scale{1};             ///< On the radius; a negative x or y mirrors.
    float depthShare = 0.6f;           ///< How deep it reaches in front and behind, as a share of the radius.
    bool flipX = false, flipY = false; ///< Toggled by `FlipX` and `FlipY`.

    void FlipX() { flipX = !flipX; }
    void FlipY() { flipY = !flipY; }
    /// Where it lands from its object's place and facing.
    engine::ProjectedDecal projection() const;
};

/// Paints its object's stamp into a texture: on show every frame while `preview` is set, and for good by `PrintOnce`.
class StampHit : public engine::Component {
public:
    engine::Ref<PaintableTexture> paintable;
    engine::Ref<StampDecal> decal;
    bool preview = true;
    float pressure = 1; ///< Scales the paint's opacity.

    /// Stops the preview and paints the stamp once, where it is now.
    void PrintOnce();

private:
    void onUpdate() override;
    engine::ProjectedDecal pressed() const;
};

/// Draws a text stamp's picture from a text element while the stamp is being placed, and keeps the last one after.
class StampText : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    float letterSize = 96; ///< Pixels of the picture.

private:
    void onUpdate() override;

    std::string drawnText_;
    int drawnTypeface_ = -1;
};

} // namespace game
