#pragma once

#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// The glare round a lamp. What stands in front of the lamp hides it.
class LensFlare final : public Renderer {
public:
    Color color = Color::white; ///< Black shows nothing.
    float brightness = 1;       ///< Scales the glare.
    float size = 0.8f;          ///< Metres across, at brightness 1.
    float screenSize = 0.02f;   ///< The least share of the screen's height that it takes, so that it carries far.
    float clearance = 0.3f;     ///< Metres that it is drawn towards the camera, to be free of the lamp's housing.
    bool beams = false;         ///< Shows only from in front, along the object's z axis.

    LensFlare() { castsShadows = false; }

    Bounds bounds() const override;
    Geometry geometry(const View& view) override;

private:
    void onCreate() override;

    EffectMesh mesh_;
};

} // namespace engine
