/*
 * Builds a car's pop-up headlamps as children of the hood and hands them to the body's appearance,
 * which receives each lamp's pivot and renderer along with the shared materials and opening angle.
 * Nothing is built or changed when the model lists no such lamps.
 */
#include "content/cars/display_car.hpp"
#include "content/cars/player/player_car.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"

namespace content {

using namespace engine;

void addPopUpLights(const PlayerCar& car) {
    const std::vector<PopUpLamp>& lamps = car.model.popUpLamps;
    if (lamps.empty())
        return;
    // The slots and the opening angle come from the first lamp and serve them all, so the pods
    // need the same slot order.
    const CarPart& anyPod = lamps.front().pod;
    game::bodyMesh& looks = car.appearance();
    looks.haveMovebleLights = true;
    looks.idLightsMat = anyPod.slotOf(Surface::Light);
    looks.lightsBodyMat = anyPod.slotOf(Surface::Paint);
    looks.defLightsMat = Material::lit(Color::hex(0x1A1C20), 0.8f);
    looks.openLightsMat = car.materials[Surface::Light];
    looks.lightsOpenValueMin = lamps.front().openAngle;

    // They ride on the hood, and go where it goes. The body's appearance turns each pivot about its x.
    Object& hood = car.part("hood");
    const Vec3 hoodAt = hood.transform().localPosition();
    // Lamps beyond the size of movebleLight are not built.
    for (std::size_t side = 0; side < lamps.size() && side < looks.movebleLight.size(); ++side) {
        const PopUpLamp& lamp = lamps[side];
        Object& well = addCarPart(hood, lamp.well, car.materials);
        well.transform().setLocalPosition(lamp.well.pose.position - hoodAt);
        well.require<MeshRenderer>().castsShadows = false;
        Object& pivot = hood.addChild(lamp.pod.name);
        pivot.transform().setLocalPosition(lamp.pod.pose.position - hoodAt);
        Object& pod = addCarPart(pivot, lamp.pod, car.materials);
        pod.name = "Pod";
        // The pod's own rotation stays here, below the pivot, so the pivot is left free to turn by
        // the opening angle alone.
        pod.transform().setLocalPose({Vec3(0), lamp.pod.pose.rotation});
        auto& renderer = pod.require<MeshRenderer>();
        renderer.setMaterial(looks.defLightsMat, looks.idLightsMat);
        renderer.castsShadows = false;
        looks.movebleLight[side] = pivot.transform();
        looks.lightsRend[side] = renderer;
    }
}

} // namespace content
