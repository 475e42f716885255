/*
 * Prepares a tyre at its start: it adds a second, hidden picture of the rubber in another
 * material, registers it with the interior holder if there is one, and gives the wheel's soft-body
 * node this object as a model. A slider sets the inflation.
 */
#include "game/damage/appearance/tire_deformation.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

void TireDeformation::onStart() {
    addXrayCopy();
    if (simulateSingle* node = wheel ? wheel->object().get<simulateSingle>() : nullptr)
        node->wheelModel2 = object();
}

void TireDeformation::addXrayCopy() {
    const Transform& rubber = rubberRend->transform();
    // The copy is the rubber's sibling, so the same local pose and scale lay it exactly over the
    // original.
    Object& copy = rubber.parent()->object().addChild("Rubber XRAY");
    copy.setLayer(layers::carBody);
    copy.transform().setLocalPose(rubber.localPose());
    copy.transform().setLocalScale(rubber.localScale());
    MeshRenderer& picture = addMesh(copy, rubber.object().require<MeshFilter>().mesh(), xrayMat);
    picture.setEnabled(false);
    if (interiorHolder::instance)
        interiorHolder::instance->AddRend(picture);
}

void TireDeformation::Inflate(const Slider& slider) {
    m_tireInflated = slider.value();
}

} // namespace game
