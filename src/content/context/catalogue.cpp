#include "content/context/catalogue.hpp"

#include "content/textures/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

/// In the garage's order.
constexpr int drivableCars[] = {0};

/// The one place where a car's entry is made.
CarData makeCarData(int id) {
    CarData car;
    car.ID = id;
    car.Category = CarCategory::All;
    return car;
}

Color tailLampGlow(Vec2 uv) {
    const float nearness = clamp01(1 - 2 * distance(uv, Vec2(0.5f)));
    return {1, 0.12f, 0.06f, nearness * nearness};
}

void addSharedAssets(carsData& catalogue) {
    catalogue.suspensionMat = Material::lit(Color::hex(0x9aa3ad), 0.6f, 1);
    catalogue.lineMat = Material::create("unlit", Color::hex(0x4fd8ff));
    catalogue.nodeMat = Material::create("unlit", Color::hex(0xffb020));

    constexpr int glowSize = 64; // Texels.
    catalogue.bloomTexture =
        std::make_shared<Texture>(shadedImage(glowSize, glowSize, [](Vec2 uv) { return tailLampGlow(uv); }));
    catalogue.clearTexture = std::make_shared<Texture>(1, 1, Color::clear);
    catalogue.bloomMat = Material::create("unlit_additive");
    catalogue.offBloomBacklights();
}

} // namespace

carsData& addCatalogue(Object& object) {
    auto& catalogue = object.add<carsData>();
    for (const int id : drivableCars)
        catalogue._carsData.push_back(std::make_shared<CarData>(makeCarData(id)));
    addSharedAssets(catalogue);
    return catalogue;
}

} // namespace content
