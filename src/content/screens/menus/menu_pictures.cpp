#include "content/screens/menus/menu_pictures.hpp"

#include "content/screens/theme.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace content {

using namespace engine;

namespace {

constexpr int pictureWidth = 480; // Pixels.
constexpr int pictureHeight = 270;

/// A horizon under a sky, with hills whose shape follows from the name and whose colour is the map's ground, or else
/// follows from the name too.
Image postcard(std::string_view name, std::optional<Color> ground) {
    const std::size_t seed = std::hash<std::string_view>{}(name);
    const float hue = static_cast<float>(seed % 360) / 360.f;
    const float phase = static_cast<float>((seed >> 9) % 1000) / 100.f;
    Color skyTop = Color::fromHsv(hue, 0.45f, 0.35f);
    Color skyLow = Color::fromHsv(std::fmod(hue + 0.08f, 1.f), 0.35f, 0.85f);
    Color far = Color::fromHsv(std::fmod(hue + 0.5f, 1.f), 0.3f, 0.45f);
    Color near = Color::fromHsv(std::fmod(hue + 0.55f, 1.f), 0.45f, 0.22f);
    if (ground) {
        skyTop = Color::hex(0x3F7DBA);
        skyLow = Color::hex(0xBFD9EE);
        far = lerp(*ground, skyLow, 0.45f); // Hazed by the distance.
        near = *ground * 0.8f;
    }
    return shadedImage(pictureWidth, pictureHeight, [&](Vec2 uv) {
        const float farRidge = 0.42f + 0.08f * std::sin(uv.x * 7 + phase) + 0.04f * std::sin(uv.x * 17 + phase * 2);
        const float nearRidge = 0.28f + 0.06f * std::sin(uv.x * 4 - phase) + 0.03f * std::sin(uv.x * 23 + phase);
        if (uv.y < nearRidge)
            return lerp(near * 0.7f, near, uv.y / nearRidge).withAlpha(1);
        if (uv.y < farRidge)
            return lerp(far * 0.8f, far, (uv.y - nearRidge) / (farRidge - nearRidge)).withAlpha(1);
        const float sun = std::max(0.f, 1 - distance(uv * Vec2(1.78f, 1), Vec2(0.72f * 1.78f, 0.62f)) * 6);
        return lerp(skyLow, skyTop, (uv.y - farRidge) / (1 - farRidge)).withAlpha(1) + Theme::accent * (sun * 0.6f);
    });
}

/// Raised when the maps change their look, so that their photos are taken again.
constexpr int photoVersion = 1;
constexpr int photoSamples = 4;
constexpr float photoDelay = 1.5f; // Real seconds for the car to settle at its start.
// Just above the car's tail: a start may have a wall not far behind it.
constexpr engine::Vec3 photoEye{0.6f, 2.6f, -3.2f}; // Metres right, up and ahead of the start.
constexpr engine::Vec3 photoTarget{0, 0.6f, 22};    // What the photo centres on, likewise.
constexpr float photoFieldOfView = 55;              // Degrees.

std::string photoKey(std::string_view scene) {
    return fmt::format("mapPhoto{} {}", photoVersion, scene);
}

/// Those read or taken in this run of the game, by scene: a second game in the process reads its own save.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& photos() {
    static PerRun<std::map<std::string, std::shared_ptr<Sprite>, std::less<>>> taken;
    return *taken;
}

std::shared_ptr<Sprite> readPhoto(std::string_view scene) {
    if (const auto found = photos().find(scene); found != photos().end())
        return found->second;
    std::shared_ptr<Sprite> photo;
    if (const auto bytes = decodeBase64(Preferences::getString(photoKey(scene))); bytes && !bytes->empty())
        if (Result<Image> image = decodeImage(*bytes))
            photo = Sprite::from(std::move(*image));
    photos().emplace(std::string(scene), photo);
    return photo;
}

/// Takes the photo of its scene, unless one was kept from before, and codes it for keeping on a worker.
class MapPhotographer final : public Component {
public:
    Ref<Camera> camera;

private:
    void onStart() override {
        startedAt_ = Time::unscaled();
        if (readPhoto(Scene::active().name()))
            setEnabled(false);
    }
    void onUpdate() override {
        if (codingFrames_ > 0) {
            if (--codingFrames_ == 0)
                keep();
            return;
        }
        if (!Graphics::current() || Time::unscaled() - startedAt_ < photoDelay)
            return;
        camera->render();
        photo_ = camera->target->read();
        coder_.start();
        codingFrames_ = framesToCode;
    }
    void keep() {
        coder_.finish();
        const std::string& scene = Scene::active().name();
        Preferences::setString(photoKey(scene), std::move(coded_));
        photos()[scene] = Sprite::from(std::move(photo_));
        setEnabled(false);
    }

    static constexpr int framesToCode = 4; // Before the main thread waits for the worker.

    double startedAt_ = 0;
    int codingFrames_ = 0;
    Image photo_;
    std::string coded_;
    Job coder_{[this] { coded_ = encodeBase64(encodePng(photo_)); }};
};

} // namespace

std::shared_ptr<Sprite> mapPicture(std::string_view name, std::string_view scene, std::optional<Color> ground) {
    if (auto photo = readPhoto(scene.empty() ? name : scene))
        return photo;
    return cachedSprite("map picture " + std::string(name), [&] { return Sprite::from(postcard(name, ground)); });
}

std::shared_ptr<Sprite> mapPhoto(std::string_view scene) {
    return readPhoto(scene);
}

void addMapPhotographer(const Place& start) {
    Object& object = Object::create("Map photographer");
    const Vec3 eye = start.pose().toWorld(photoEye);
    const Vec3 target = start.pose().toWorld(photoTarget);
    object.transform().setPose({eye, lookRotation(target - eye)});
    auto& camera = object.add<Camera>();
    camera.fieldOfView = photoFieldOfView;
    camera.target = std::make_shared<RenderTexture>(pictureWidth, pictureHeight, photoSamples);
    camera.setEnabled(false);
    object.add<MapPhotographer>().camera = camera;
}

} // namespace content
