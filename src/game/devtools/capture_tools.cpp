/*
 * Writes pictures from the running game to PNG and EXR files, and records how far a panel has
 * bent. The picture tools read a render target or texture back into an `Image`, encode it and pass
 * it to `writeFile`, which logs a failure and returns false. Some tools are called directly, while
 * others poll a flag in `onUpdate` and clear it before working, so one request makes one attempt.
 * The panel recorder writes no file and keeps its vertices in memory.
 */
#include "game/devtools/capture_tools.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/reflection_probe.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/softbody/skinning/fast_node.hpp"

#include <array>

namespace game {

using namespace engine;

namespace {

constexpr int shotSamples = 8;

/// In the order in which `makeAllShots` takes them.
constexpr std::array allShots{screenRes::android,   screenRes::iphone4,   screenRes::iphone4_7, screenRes::iphone5_5,
                              screenRes::iphone5_8, screenRes::iphone6_1, screenRes::iphone6_5, screenRes::iphone6_3,
                              screenRes::iphone6_7, screenRes::iphone6_9, screenRes::ipad9_7,   screenRes::ipad10_5,
                              screenRes::ipad11,    screenRes::ipad12_9};

/// Every developer's picture goes below the player's data folder, not beside it as the tools' own folder names
/// ("../SaveImages") would put it: there the parent is the game's own project folder, here it holds other programs'
/// data.
std::filesystem::path inTheData(std::string_view folder) {
    return Files::dataFolder() / folder;
}

/// A plain file name, so that what is written stays in its folder.
bool isPlainName(const std::string& name) {
    // A name with a folder in it differs from its own last part: "a/b.png" against "b.png". "."
    // and ".." equal theirs, so they are ruled out by hand.
    if (!name.empty() && std::filesystem::path(name).filename() == name && name != "." && name != "..")
        return true;
    Log::error("\"{}\" is not a file name to save as", name);
    return false;
}

/// Logged, not thrown: these are developers' buttons.
bool writeFile(const std::filesystem::path& file, std::string_view bytes) {
    if (const Result<> written = Files::write(file, bytes); !written) {
        Log::error("Could not write {}: {}", file.string(), written.error());
        return false;
    }
    return true;
}

bool writePng(const std::filesystem::path& file, const Image& image) {
    return writeFile(file, encodePng(image));
}

} // namespace

// The rows follow the numbers of `screenRes`, not the order of `allShots`: `iphone6_9` is 7 and so
// takes the eighth row, 2868 x 1320. A new size needs its row at the place of its number.
Vec2i shotSize(screenRes res) {
    constexpr std::array<Vec2i, 14> sizes{{{1920, 1080},
                                           {1136, 600},
                                           {1334, 750},
                                           {2208, 1242},
                                           {2436, 1125},
                                           {2556, 1179},
                                           {2622, 1206},
                                           {2868, 1320},
                                           {2688, 1242},
                                           {2796, 1290},
                                           {2048, 1496},
                                           {2224, 1668},
                                           {2388, 1668},
                                           {2732, 2048}}};
    // A negative value turns into a huge index, so it too falls back to the first size, 1920 x
    // 1080.
    const auto index = static_cast<std::size_t>(res);
    return index < sizes.size() ? sizes[index] : sizes[0];
}

void mirkShot::save() {
    // A `res` outside the table leaves `drawRes` as it was set.
    if (const auto index = static_cast<int>(res); index >= 0 && index <= 13)
        drawRes = Vec2(shotSize(res));
    // Overwrites `customRes`, which is drawn when `customResolution` is set as well. `android`
    // with `m` at 0.5 gives 960 x 540.
    if (downscale)
        customRes = drawRes * m;
    if (customResolution)
        drawRes = customRes;
    // Fractions are cut off: half of 2436 x 1125 is shot at 1218 x 562.
    TakeHiResShot(static_cast<int>(drawRes.x), static_cast<int>(drawRes.y));
}

std::filesystem::path mirkShot::TakeHiResShot(int width, int height) {
    Camera* camera = object().get<Camera>();
    // Checked before the target is made, so a size that `Image` can't hold allocates nothing.
    if (!camera || width <= 0 || height <= 0 || width > Image::maxSide || height > Image::maxSide) {
        Log::error("A shot of {} x {} needs a camera on \"{}\"", width, height, object().name);
        return {};
    }
    const auto target = std::make_shared<RenderTexture>(width, height, shotSamples);
    // The camera draws into the shot's target for one render and gets its own back once the pixels
    // are read.
    const std::shared_ptr<RenderTexture> previous = std::exchange(camera->target, target);
    if (alpha)
        camera->clear = Camera::Clear::DepthOnly;
    camera->render();
    Image picture = target->read();
    camera->target = previous;
    // What the render left in the alpha channel would otherwise show as holes in the PNG.
    if (!alpha)
        for (Color32& pixel : picture.pixels)
            pixel.a = 255;

    const std::filesystem::path folder = Files::dataFolder() / "MirkShot";
    // The size is part of the name, as in "shot[1920_1080].png", which keeps the shots of
    // `makeAllShots` apart.
    const std::filesystem::path file =
        folder / (name + "[" + std::to_string(width) + "_" + std::to_string(height) + "].png");
    if (!writePng(file, picture))
        return {};
    Log::info("Took screenshot to: {}", folder.string());
    return file;
}

void mirkShot::makeAllShots() {
    for (const screenRes size : allShots) {
        res = size;
        save();
    }
}

std::string mirkShot::ScreenShotName(int width, int height) {
    // The offset turns the clock's time into local time. The format uses dashes because Windows
    // allows no colon in a file name.
    const std::string time = (WallClock::now() + WallClock::utcOffset()).format("%Y-%m-%d_%H-%M-%S");
    return (Files::dataFolder() /
            ("screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + time + ".png"))
        .string();
}

void saveTexture::onUpdate() {
    if (!go)
        return;
    go = false;
    std::shared_ptr<Texture> texture;
    // A sprite on `img` wins even if it has no texture; `rend` is asked when there is no image or
    // no sprite.
    if (img && img->sprite())
        texture = img->sprite()->texture;
    else if (rend && !rend->materials().empty() && rend->materials().front())
        texture = rend->materials().front()->mainTexture();
    if (!texture) {
        Log::error("\"{}\" has no texture to save", object().name);
        return;
    }
    if (isPlainName(name))
        writePng(inTheData("SaveImages") / name, texture->read());
}

std::filesystem::path saveCubemap::save() {
    if (!probe) {
        Log::error("\"{}\" has no probe to save", object().name);
        return {};
    }
    // Checked first, so that a bad name costs no drawing of the probe.
    if (!isPlainName(name + ".exr"))
        return {};
    probe->RenderProbe();
    const auto& faces = probe->realtimeTexture();
    if (!faces.front()) {
        Log::error("\"{}\" has nothing to draw its probe with", object().name);
        return {};
    }
    // The first face's width serves as width and height for all, so the faces must be square and
    // equal. Faces of 128 give a strip of 768 x 128.
    const int side = faces.front()->width();
    const int width = side * ReflectionProbe::faceCount;
    r.assign(static_cast<std::size_t>(width) * side, Vec4(0));
    for (int face = 0; face < ReflectionProbe::faceCount; ++face) {
        const Image picture = faces[face]->read();
        // Each row of the strip runs through all the faces. With a side of 128, pixel (5, 1) of
        // face 2 lands at 1 * 768 + 2 * 128 + 5 = 1029.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                r[static_cast<std::size_t>(y) * width + face * side + x] =
                    Vec4(Vec3(picture.at(x, y).toColor().toLinear()), 1);
    }
    const std::filesystem::path file = inTheData("SavedCubemaps") / (name + ".exr");
    if (!writeFile(file, encodeExr(width, side, r)))
        return {};
    Log::info("Saved the cube map to {}", file.string());
    return file;
}

std::shared_ptr<Texture> screenAlpha::makeSlotImage() {
    if (!rend)
        return nullptr;
    const Image whole = rend->read();
    // Cut down to what the target has: asking for 256 of a target 200 wide gives 200.
    Image corner(std::min(x, whole.width), std::min(y, whole.height));
    // Rows in `whole` are its full width apart, not the corner's.
    for (int row = 0; row < corner.height; ++row)
        for (int column = 0; column < corner.width; ++column)
            corner.at(column, row) = whole.pixels[static_cast<std::size_t>(row) * whole.width + column];
    auto texture = std::make_shared<Texture>(std::move(corner));
    if (save)
        write(*texture);
    return texture;
}

// With `save` set, `makeSlotImage` has already written the file, so it is written once either way.
void screenAlpha::clickSave() {
    if (const auto texture = makeSlotImage(); texture && !save)
        write(*texture);
}

void screenAlpha::write(const Texture& texture) const {
    writePng(inTheData("SaveImages") / ("car" + std::to_string(carN) + ".png"), texture.read());
}

// This shape is what later differences are measured from. If the mesh isn't there yet the list
// stays empty, and the differences equal the saved positions.
void saveCloakLocal::onCreate() {
    if (rend && rend->mesh())
        originalVertices = rend->mesh()->vertices();
}

void saveCloakLocal::onUpdate() {
    if (!save)
        return;
    save = false;
    if (!rend || !rend->mesh())
        return;
    savedVertices = rend->mesh()->vertices();
    differenceVertices.resize(savedVertices.size());
    // A vertex at height 1 that is now at 0.8 gives -0.2. Vertices beyond the original count are
    // measured from zero.
    for (std::size_t i = 0; i < savedVertices.size(); ++i)
        differenceVertices[i] = savedVertices[i] - (i < originalVertices.size() ? originalVertices[i] : Vec3(0));
}

} // namespace game
