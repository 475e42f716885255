#pragma once

#include "engine/render/effects/particle_system.hpp"

namespace game {

/// The flames at the exhausts of the player's car.
class nitroHolder final : public engine::Component {
public:
    static inline engine::Ref<nitroHolder> instance;

    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void playParticle() const {
        for (const auto& flame : particles)
            flame->play();
    }

private:
    void onCreate() override { instance = this; }
};

} // namespace game
