/*
 * Builds a car that is only looked at, as a tree of objects below a given root: body parts at
 * their poses, plate lettering, and wheels on hubs of their own. The player's version first turns
 * the saved look into changed materials and a wheel style, then goes through the general builder,
 * and sets the plate last because its text object exists only by then. Parts and wheels that have
 * a second, coarser make are given a level group which swaps the two by distance. Shadows can come
 * from a separate coarse child, with the drawn meshes marked as the fine casters.
 */
#include "content/cars/display_car.hpp"

#include "content/cars/special/tank_gear.hpp"
#include "content/cars/wheels.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;

namespace {

/// Metres, before the quality's reach, beyond which a traffic wheel's tread and the holes in its disc are too small
/// to see.
constexpr float trafficWheelReach = 40;

} // namespace

void addDisplayCar(Object& root, const CarModel& model, const CarMaterials& materials, const CarModel* afar,
                   std::optional<WheelStyle> wheelStyle) {
    const WheelLayout& layout = model.record->wheels;
    const WheelStyle style = wheelStyle.value_or(WheelStyle{.rim = layout.rim, .tyre = layout.tyre});
    for (const CarPart& part : model.parts) {
        if (part.spare)
            continue;
        Object& object = addCarPart(root, part, materials);
        // A part that the distant model lacks gets no level group and keeps its near mesh at any
        // distance.
        if (const CarPart* far = afar ? afar->find(part.name) : nullptr) {
            const CarPart moved = inFrameOf(part, *far);
            auto& near = object.require<MeshRenderer>();
            // The far make hangs below the near object, not beside it, so it follows that object's
            // every move. This is why it has to be brought into the near part's frame first.
            auto& level = addCarPart(object, moved, materials).require<MeshRenderer>();
            addDistantLevels(object, {&near}, {&level});
            // Where the quality asks for coarse casters, the distant make casts the shadow of both.
            if (near.castsShadows) {
                addMesh(object.addChild("Shadow"), moved.mesh, Material::create()).casterDetail =
                    Renderer::CasterDetail::Coarse;
                near.casterDetail = level.casterDetail = Renderer::CasterDetail::Fine;
            }
        }
    }
    // Closed, the pop-up lamps are their lids.
    for (const PopUpLamp& lamp : model.popUpLamps)
        addCarPart(root, lamp.pod, materials);
    // Cars of lesser detail get no "plate text" child, so whoever looks for it must expect null.
    if (model.detail == CarDetail::Full)
        addPlateText(root, model, toUpper(model.record->model));
    Object& wheels = root.addChild("Wheel Models");
    for (int wheel = 0; wheel < std::ssize(model.landmarks.wheels); ++wheel) {
        Object& hub = wheels.addChild("Wheel");
        // The hub carries the position alone. Scale and roll go on the "Tire" child, and the index
        // passed on must be that of the same landmark, whose side of the car decides the roll.
        hub.transform().setLocalPosition(model.landmarks.wheels[wheel]);
        addWheelModel(hub, model, materials, wheel, style);
    }
    if (model.record->tank)
        addTrackBelts(root, model, materials, {}, false);
}

void addDisplayCar(Object& root, const CarModel& model) {
    addDisplayCar(root, model, CarMaterials(model));
}

// Looks for the car first and then for its slot 0, and gives null if either is missing. The result
// points at the stored entry, not at a copy, so it must not be kept while the saved looks may
// change.
const game::CarCustomizationData* savedLook(int id) {
    const auto& holders = game::GameContext::Instance->PlayerProgress().CarCustomizationHolder;
    const auto holder = std::ranges::find(holders, id, &game::CarCustomizationHolder::carIndex);
    if (holder == holders.end())
        return nullptr;
    const auto look = std::ranges::find(holder->CarCustomizations, 0, &game::CarCustomizationData::carSlot);
    return look != holder->CarCustomizations.end() ? &*look : nullptr;
}

void addPlayersCar(Object& root, const CarModel& model) {
    const int id = model.record->id;
    const game::CarCustomizationData* saved = savedLook(id);
    CarMaterials materials(model);
    // As on the road, the saved colours go with a saved picture of the decals, and count for nothing without one.
    const std::string key = game::bodyMesh::decalKey(id, 0);
    // A picture that is present but cannot be decoded leaves the factory paint and rim colour,
    // just as a missing one does.
    if (saved && Preferences::has(key))
        if (const auto decals = game::bodyMesh::decodeDecal(Preferences::getString(key), id)) {
            decals->mipmaps = false;
            // Copied before any change, so that the saved look lands on this car's paint alone and
            // not on the material that the table held before.
            Material& paint = *(materials[Surface::Paint] = materials[Surface::Paint]->copy());
            paint.setTexture("_Decal", decals);
            // Each value that was not saved falls back to what the copied paint already has.
            paint.setColor(saved->colorPaint0.valueOr(paint.color()));
            paint.setColor("_PearlescentColor", saved->colorPaint1.valueOr(paint.getColor("_PearlescentColor")));
            paint.setFloat("_Metal", saved->metal.valueOr(paint.getFloat("_Metal")))
                .setFloat("_Glossiness", saved->gloss.valueOr(paint.getFloat("_Glossiness")))
                .setFloat("_ShininessIntensity", saved->shinesIntensity.valueOr(paint.getFloat("_ShininessIntensity")))
                .setFloat("_ShininessScale", saved->shinesVisible.valueOr(paint.getFloat("_ShininessScale")));
            // A clear colour counts as none saved: the rim material is then neither copied nor
            // recoloured.
            if (const Color rims = saved->colorRim.valueOr(Color::clear); rims != Color::clear)
                (materials.rim = materials.rim->copy())->setColor(rims);
        }
    // As on the road, the saved rims and tyres count without any picture.
    const WheelLayout& layout = model.record->wheels;
    // The result later indexes the style lists, so a saved number outside them gives way to the
    // factory's. With 5 styles and factory 2, a saved 4 stays 4, while 5, -1 or nothing saved
    // gives 2.
    const auto chosen = [](game::CarCustomizationData::OptionalInt saved, int factory, std::size_t count) {
        const int choice = saved.valueOr(factory);
        return choice >= 0 && choice < static_cast<int>(count) ? choice : factory;
    };
    const WheelStyle wheels{.rim = saved ? chosen(saved->rimsN, layout.rim, rimStyles().size()) : layout.rim,
                            .tyre = saved ? chosen(saved->tireN, layout.tyre, tyreStyles().size()) : layout.tyre};
    addDisplayCar(root, model, materials, nullptr, wheels);
    if (Transform* plate = root.transform().find("plate text"))
        plate->object().require<TextMesh>().setText(
            saved && !saved->plate.empty() ? saved->plate : game::CarCustomizationData::defaultPlate);
}

// Goes from the far part's frame to the car's, then back through the inverse of the near pose.
// With unrotated parts at x = 1 near and x = 1.5 far, the far origin lands at 0.5, and the near
// object's own pose brings it back to 1.5.
CarPart inFrameOf(const CarPart& near, const CarPart& afar) {
    CarPart moved = afar;
    moved.name = "From afar";
    // The offset goes into the vertices, so a pose kept here would apply it twice.
    moved.pose = {};
    // A new mesh on each call, which leaves the distant model's own untouched for other uses.
    const auto mesh = std::make_shared<Mesh>();
    const Mat4 toNear = near.pose.inverse().matrix() * afar.pose.matrix();
    // Surfaces keep their slot numbers, so the materials chosen for the far part still match them.
    for (int slot = 0; slot < afar.mesh->subMeshCount(); ++slot)
        mesh->append(*afar.mesh, slot, toNear, slot);
    mesh->name = afar.mesh->name;
    moved.mesh = mesh;
    return moved;
}

void addDistantLevels(Object& object, const std::vector<Renderer*>& near, const std::vector<Renderer*>& far) {
    auto& levels = object.add<LodGroup>();
    levels.addLevel(distantReach, near);
    // The last level has no end, so the object never drops out of sight by distance.
    levels.addLevel(std::numeric_limits<float>::infinity(), far);
}

Object& addCarPart(Object& parent, const CarPart& part, const CarMaterials& materials) {
    Object& object = parent.addChild(part.name);
    object.transform().setLocalPose(part.pose);
    // `addDisplayCar` reads this flag back: inside parts cast nothing and so get no "Shadow" child
    // either.
    addMesh(object, part.mesh, materials.of(part)).castsShadows = !part.inside;
    return object;
}

TextMesh& addPlateText(Object& parent, const CarModel& model, std::string text) {
    constexpr Vec3 besideTheBand{0.021f, 0, -0.004f};
    Object& object = parent.addChild("plate text");
    // Multiplied on the right, the offset is along the plate's own axes and stays correct however
    // the plate is tilted.
    object.transform().setLocalPose(model.landmarks.plate * Pose{besideTheBand, {}});
    const TextStyle style{.typeface = Typeface::Bold,
                          .alignment = Anchor::Center,
                          .wraps = false,
                          .richText = false,
                          .bestFit = true,
                          .minSize = 0.03f,
                          .maxSize = 0.09f};
    return object.add<TextMesh>(std::move(text), style, Color::hex(0x15171A), Vec2(0.42f, 0.11f));
}

Object& addWheelModel(Object& parent, const CarModel& model, const CarMaterials& materials, int wheel) {
    const WheelLayout& layout = model.record->wheels;
    return addWheelModel(parent, model, materials, wheel, {.rim = layout.rim, .tyre = layout.tyre});
}

Object& addWheelModel(Object& parent, const CarModel& model, const CarMaterials& materials, int wheel,
                      WheelStyle style) {
    const WheelLayout& layout = model.record->wheels;
    Object& tire = parent.addChild("Tire");
    // Width scales the axle's direction x, and radius scales y and z alike to keep the wheel
    // round. A radius a tenth above stock gives 1.1 on both.
    tire.transform().setLocalScale({layout.width / stockWheelWidth, Vec2(layout.radius / stockWheelRadius)});
    // Rolled over rather than turned round, so that the caliper stays behind the axle.
    if (model.landmarks.wheels.at(wheel).x < 0)
        tire.transform().setLocalEuler({0, 0, 180});
    // Where the quality asks for coarse casters, the wheel casts its shadow through a drum of a few dozen triangles,
    // the last of its pieces.
    const auto addShadow = [&] {
        addMesh(tire.addChild("Shadow"), distantWheelMesh(), materials[Surface::Matte]).casterDetail =
            Renderer::CasterDetail::Coarse;
    };
    // Both lesser details take this path, where the style has no effect. The near mesh sits on
    // "Tire" itself, and the "Shadow" drum stays outside the level group, so distance does not
    // switch it.
    if (model.detail != CarDetail::Full) {
        MeshRenderer& near = addMesh(tire, trafficWheelMesh(), materials[Surface::Matte]);
        MeshRenderer& afar = addMesh(tire.addChild("From afar"), distantWheelMesh(), materials[Surface::Matte]);
        near.casterDetail = afar.casterDetail = Renderer::CasterDetail::Fine;
        auto& levels = tire.add<LodGroup>();
        levels.addLevel(trafficWheelReach, {&near});
        levels.addLevel(std::numeric_limits<float>::infinity(), {&afar});
        addShadow();
        return tire;
    }

    addMesh(tire.addChild("tyre"), tyreMesh(style.tyre), tyreMaterial(style.tyre)).casterDetail =
        Renderer::CasterDetail::Fine;
    const auto addInside = [&](std::string name, std::shared_ptr<Mesh> mesh, MaterialPtr material) -> MeshRenderer& {
        Object& object = tire.addChild(std::move(name));
        // Only the radius follows the tyre style, on top of the scale of "Tire": 1.1 there and a
        // rim scale of 0.9 make 0.99, with the width unchanged. Caliper, disc and rim share it, so
        // they keep fitting each other.
        object.transform().setLocalScale({1, Vec2(tyreStyles()[style.tyre].rimScale)});
        return addMesh(object, std::move(mesh), std::move(material));
    };
    // The brake sits within the tyre and behind the rim, whose shadows cover its own.
    addInside("caliper", caliperMesh(), materials.caliper).castsShadows = false;
    addInside("disc", brakeDiscMesh(), brakeDiscMaterial()).castsShadows = false;
    addInside("rim", rimMesh(style.rim), materials.rim).casterDetail = Renderer::CasterDetail::Fine;
    addShadow();
    return tire;
}

} // namespace content
