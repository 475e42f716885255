#pragma once

#include "engine/core/object.hpp"
#include "engine/math/vector.hpp"

#include <filesystem>
#include <memory>

namespace engine {
class Camera;
class ReflectionProbe;
class Renderer;
class RenderTexture;
class SpriteImage;
class Texture;
} // namespace engine

namespace game {

class fastNode;
class SimulateCloth;

// Tools for capturing pictures for store pages and asset work, on the developer panel. They write below the data
// folder.

/// The sizes of the stores' screenshots.
enum class screenRes {
    android = 0,
    iphone4 = 1,
    iphone4_7 = 2,
    iphone5_5 = 3,
    iphone5_8 = 4,
    iphone6_1 = 5,
    iphone6_3 = 6,
    iphone6_9 = 7,
    iphone6_5 = 8,
    iphone6_7 = 9,
    ipad9_7 = 10,
    ipad10_5 = 11,
    ipad11 = 12,
    ipad12_9 = 13
};

/// Pixels of a shot at that size.
engine::Vec2i shotSize(screenRes res);

/// Shoots its object's camera at a store's size, anti-aliased, and writes the picture to "MirkShot" in the data
/// folder.
class mirkShot final : public engine::Component {
public:
    std::string name = "shot"; ///< The files' stem.
    screenRes res = screenRes::android;
    bool customResolution = false;
    bool downscale = false;
    float m = 1; ///< The downscale factor.
    engine::Vec2 customRes{};
    engine::Vec2 drawRes{};
    bool alpha = false; ///< Leaves the background transparent.

    void save();
    /// Where the picture went; empty if it could not be written, which is logged.
    std::filesystem::path TakeHiResShot(int width, int height);
    /// One shot for each store size; `res` is left at the last.
    void makeAllShots();
    void makeAll() { makeAllShots(); }

    /// "<data folder>/screen_<width>x<height>_<yyyy-MM-dd_HH-mm-ss>.png".
    static std::string ScreenShotName(int width, int height);
};

/// Writes what a reflection probe sees all round as a floating-point EXR, "SavedCubemaps/<name>.exr" in the data
/// folder: its six faces side by side in the probe's order, in linear light. The faces are drawn into 8-bit targets
/// after tone mapping, so no value in the file is above 1.
class saveCubemap final : public engine::Component {
public:
    engine::Ref<engine::ReflectionProbe> probe;
    std::string name = "cubemap";
    std::vector<engine::Vec4> r; ///< The faces last read, row by row from the bottom, as they were written.

    /// Draws the probe and writes the file; where it went, or empty if it could not be written, which is logged.
    std::filesystem::path save();
};

/// Writes a picture's texture to "SaveImages" in the data folder, when `go` is set.
class saveTexture final : public engine::Component {
public:
    engine::Ref<engine::Renderer> rend; ///< Its material's main texture, when there is no `img`.
    engine::Ref<engine::SpriteImage> img;
    bool go = false;
    std::string name; ///< The file's whole name; no extension is added.

private:
    void onUpdate() override;
};

/// Reads a render texture's corner, with its transparency, as a car's slot picture.
class screenAlpha final : public engine::Component {
public:
    std::shared_ptr<engine::RenderTexture> rend;
    int carN = 0;
    int x = 256;
    int y = 256;
    bool save = false; ///< Also writes the picture from `makeSlotImage`.

    /// Writes "SaveImages/car<carN>.png" in the data folder.
    void clickSave();
    std::shared_ptr<engine::Texture> makeSlotImage();

private:
    void write(const engine::Texture& texture) const;
};

/// Keeps how far a panel of the car has been bent from the shape it had when this was made, vertex by vertex, each
/// time `save` is set. Kept in memory only.
class saveCloakLocal final : public engine::Component {
public:
    engine::Ref<fastNode> rend;    ///< The skinner that bends the panel's mesh.
    engine::Ref<SimulateCloth> cl; ///< The panel's net.
    bool save = false;
    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> savedVertices;
    std::vector<engine::Vec3> differenceVertices; ///< Saved minus original.

private:
    void onCreate() override;
    void onUpdate() override;
};

} // namespace game
