#include "content/screens/menus/showroom.hpp"
#include "content/screens/results/car_picture.hpp"

#include "content/cars/car_model.hpp"
#include "content/cars/display_car.hpp"
#include "content/cars/garage_cars.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/theme.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/layers.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_loader_service.hpp"

#include <fmt/format.h>

#include <map>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float turnRate = 9;            // Degrees a second.
constexpr Vec3 pictureStand{0, -200, 0}; // Out of the showroom camera's sight.
constexpr Vec2i pictureSize{480, 270};   // Pixels.
constexpr int pictureSamples = 4;
constexpr float floorSize = 2000;   // Metres, so that its edge lies in the haze.
constexpr float studioDelay = 1.5f; // Real seconds for the menu to come up before the pictures take frames from it.
constexpr Daylight studioDaylight = Daylight::Dusk; // The menu's own light, wherever a picture is drawn.
constexpr float studioSunBearing = 210;
constexpr Vec3 carEye{3.6f, 1.5f, 5.2f}; // Of the cameras that look at a car, from its front quarter.
constexpr Vec3 carTarget{0, 0.55f, 0};
constexpr float wholeLength = 3.5f;   // Metres of car that the menu's camera shows whole side-on, right of the maps.
constexpr float menuFieldOfView = 34; // Degrees up the screen, on a 16:9 one.
constexpr float menuAspect = 16 / 9.f;

/// Up the screen, so that a screen narrower than 16:9 shows the menu as wide a view as a 16:9 one does.
float menuFieldOfViewAt(float aspect) {
    if (aspect >= menuAspect)
        return menuFieldOfView;
    return 2 * std::atan(std::tan(menuFieldOfView / 2 * degToRad) * menuAspect / aspect) * radToDeg;
}

/// Turns the stand, whatever the time scale, with the car last chosen in the garage on it.
class Turntable final : public Component {
public:
    /// The menu's camera, which steps back from a long car so that it stays whole on the screen side-on too.
    Ref<Camera> camera;

    void show(int id) {
        if (car_)
            car_->destroy();
        shown_ = id;
        car_ = object().addChild("Car");
        const CarModel& model = *carModel(id);
        addPlayersCar(*car_, model);
        if (camera) {
            const BodyShape& shape = model.record->shape;
            const float away = std::max(1.f, (shape.noseZ() - shape.tailZ()) / wholeLength);
            camera->transform().setLocalPosition(carTarget + (carEye - carTarget) * away);
        }
    }

private:
    void onEnable() override { GarageManager::OnChageCar.add(this, &Turntable::onChosen); }
    void onDisable() override { GarageManager::OnChageCar.remove(this, &Turntable::onChosen); }
    void onUpdate() override {
        transform().setLocalEuler({0, transform().localEuler().y + turnRate * Time::unscaledDelta(), 0});
        if (camera)
            camera->fieldOfView = menuFieldOfViewAt(camera->aspect());
    }
    void onChosen(const CarData& car) {
        if (car.ID != shown_)
            show(car.ID);
    }

    Ref<Object> car_;
    int shown_ = -1;
};

/// Tells apart what the player has saved of a car's first look, so that a picture can be seen to be out of date.
std::size_t lookOf(int id) {
    const CarCustomizationData* saved = savedLook(id);
    if (!saved)
        return 0;
    const auto color = [](const OptionalSerializableValue<Color>& value) {
        const Color shown = value.valueOr(Color::clear);
        return fmt::format("{} {} {} {},", shown.r, shown.g, shown.b, shown.a);
    };
    std::string look = saved->plate + ";" + color(saved->colorPaint0) + color(saved->colorPaint1) +
                       color(saved->colorRim) +
                       fmt::format("{} {} {} {};{} {};", saved->metal.valueOr(-1), saved->gloss.valueOr(-1),
                                   saved->shinesIntensity.valueOr(-1), saved->shinesVisible.valueOr(-1),
                                   saved->rimsN.valueOr(-1), saved->tireN.valueOr(-1));
    if (const std::string key = bodyMesh::decalKey(id, 0); Preferences::has(key))
        look += Preferences::getString(key);
    return std::hash<std::string>{}(look);
}

/// Draws the garage's picture of each car that has none, or whose look the player has changed since, one a frame while
/// it may, and all that are still missing at once when the scene is left, behind the loading screen. Every picture is
/// lit by the studio's own sun and sky, so that a car looks the same in the garage whichever scene drew it.
class CarPictureStudio final : public Component {
public:
    Ref<Camera> camera;
    Ref<Object> stand;
    Ref<Object> light; ///< Inactive but while a picture is taken.
    PictureTimes when = PictureTimes::WhileUp;

private:
    /// The look that each car's picture shows, by car id.
    static inline PerRun<std::map<int, std::size_t>> drawnLooks;

    void onStart() override {
        startedAt_ = Time::unscaled();
        for (const auto& car : GameContext::Instance->CarsData->_carsData)
            if (const auto drawn = drawnLooks->find(car->ID);
                drawn != drawnLooks->end() && drawn->second != lookOf(car->ID))
                changed_.push_back(car->ID);
    }
    void onUpdate() override {
        if (!Graphics::current())
            return;
        const SceneLoaderService* loader = GameContext::Instance->SceneLoaderService.get();
        if (loader && loader->isLoading()) {
            while (drawMissing()) {
            }
            return;
        }
        if (Time::unscaled() - startedAt_ < studioDelay || (when == PictureTimes::WhilePaused && Time::scale() != 0))
            return;
        if (!drawMissing() && !changed_.empty()) {
            show(*GameContext::Instance->CarsData->findCarData(changed_.back()));
            changed_.pop_back();
        }
    }

    /// False when no car lacks its picture. One that a screen on show waits for comes first, such as the daily
    /// gifts' tank or a car of the level track's rewards.
    bool drawMissing() {
        const carsData& catalogue = *GameContext::Instance->CarsData;
        const std::shared_ptr<Sprite> placeholder = carPicturePlaceholder();
        const auto lacks = [&](const CarData* car) {
            return car && (!car->PreviewSprite || car->PreviewSprite == placeholder);
        };
        const auto missing =
            std::ranges::find_if(catalogue._carsData, [&](const auto& car) { return lacks(car.get()); });
        if (missing == catalogue._carsData.end())
            return false;
        for (const CarPicture* waiting : Object::findAll<CarPicture>())
            if (CarData* car = catalogue.findCarData(waiting->carId); lacks(car)) {
                show(*car);
                return true;
            }
        show(**missing);
        return true;
    }

    void show(CarData& car) {
        (*drawnLooks)[car.ID] = lookOf(car.ID);
        car.PreviewSprite = draw(car.ID);
        if (auto* garage = Object::findAny<GarageManager>(Inactive::Include)) {
            garage->UpdateAllCarButtonViewes();
            // The spec sheet of the chosen car shows its picture too.
            auto* sheet = Object::findAny<CarInfoBlock>(Inactive::Include);
            if (sheet && sheet->_carIamge && garage->SelectedCar().get() == &car)
                sheet->_carIamge->setSprite(car.PreviewSprite);
        }
        // And so does the showroom's sheet of the car on show.
        for (showcaseStats* showroom : Object::findAll<showcaseStats>(Inactive::Include))
            if (showroom->curCar == car.ID && showroom->_carInfoView && showroom->_carInfoView->carImg)
                showroom->_carInfoView->carImg->setSprite(car.PreviewSprite);
    }

    std::shared_ptr<Sprite> draw(int id) {
        frame(id);
        Object& car = stand->addChild("Car");
        addPlayersCar(car, *carModel(id));
        car.setLayerWithChildren(layers::picture);
        renderInStudioLight();
        car.destroyNow();
        auto picture = std::make_shared<Texture>(camera->target->read());
        return Sprite::from(std::move(picture));
    }

    /// The scene's suns are put out for the moment of the picture, and the studio's sky is the newest.
    void renderInStudioLight() {
        std::vector<Light*> suns;
        for (Light* sun : Object::findAll<Light>())
            if (sun->type == Light::Type::Sun && sun->isEnabled()) {
                sun->setEnabled(false);
                suns.push_back(sun);
            }
        light->setActive(true);
        camera->render();
        light->setActive(false);
        for (Light* sun : suns)
            sun->setEnabled(true);
    }

    /// Puts the camera where the car's own rig has it, so that a small car fills its tile as well as a van.
    void frame(int id) {
        Object& rig = Resources::prefab(previewRigPath(id)).instantiate(&stand->transform());
        camera->transform().setLocalPose(rig.transform().find("Preview camera")->localPose());
        camera->fieldOfView = rig.getInChildren<Camera>(Inactive::Include)->fieldOfView;
        rig.destroyNow();
    }

    double startedAt_ = 0;
    std::vector<int> changed_; ///< Cars whose pictures show a look that the player has changed since.
};

/// A camera that looks at a car standing at the origin of `stand` from its front quarter.
Camera& addCarCamera(Object& parent, float fieldOfView) {
    Object& object = parent.addChild("Camera");
    object.transform().setLocalPose({carEye, lookRotation(carTarget - carEye)});
    auto& camera = object.add<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.farClip = 200;
    return camera;
}

void addFloor(Object& parent) {
    Object& floor = parent.addChild("Floor");
    auto material = Material::create("standard", Color::hex(0x1A1F2A));
    addMesh(floor, plane(Vec2(floorSize)).build(), material);
}

} // namespace

void addPictureStudio(Object& root, PictureTimes when) {
    Object& stand = root.addChild("Picture stand");
    stand.transform().setPosition(pictureStand);
    Camera& camera = addCarCamera(stand, 30);
    camera.cullingMask = layerMask(layers::picture);
    camera.clear = Camera::Clear::SolidColor;
    camera.background = Color::hex(0x2A3242);
    camera.target = std::make_shared<RenderTexture>(pictureSize.x, pictureSize.y, pictureSamples);
    camera.setEnabled(false);
    Object& light = stand.addChild("Studio light");
    addDaylight(light, studioDaylight, studioSunBearing);
    light.setActive(false);
    auto& studio = root.add<CarPictureStudio>();
    studio.camera = camera;
    studio.stand = stand;
    studio.light = light;
    studio.when = when;
}

std::shared_ptr<Sprite> carPicturePlaceholder() {
    // The picture's own backdrop, without the car.
    return cachedSprite("car picture placeholder", [] {
        return Sprite::from(shadedImage(pictureSize.x / 10, pictureSize.y / 10, [](Vec2 uv) {
            return lerp(Color::hex(0x1C222E), Color::hex(0x2A3242), uv.y);
        }));
    });
}

void addShowroom() {
    Object& root = Object::create("Showroom");
    addDaylight(root.addChild("Sun"), studioDaylight, studioSunBearing);
    addFloor(root);
    Object& view = root.addChild("View");
    Camera& camera = addCarCamera(view, menuFieldOfView);
    camera.object().tag = Camera::mainTag;
    // The car stands right of the middle, clear of the map list.
    view.transform().setLocalPosition({2.2f, 0.22f, 0.3f});

    auto& turntable = root.addChild("Turntable").add<Turntable>();
    turntable.camera = camera;
    const GameContext& context = *GameContext::Instance;
    const int shown = context.CarsData->findCarData(context.PlayerProgress().SelectedCar)
                          ? context.PlayerProgress().SelectedCar
                          : context.CarsData->_carsData.front()->ID;
    turntable.show(shown);
    addPictureStudio(root, PictureTimes::WhileUp);
}

} // namespace content
