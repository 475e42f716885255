#pragma once

#include "engine/audio/sound_event.hpp"

/// Sounds that go on for as long as they are let.
namespace content::loops {

engine::SoundEvent gearWhine();
engine::SoundEvent turboWhistle();
engine::SoundEvent skid();
engine::SoundEvent gravel();
engine::SoundEvent wading();
engine::SoundEvent mud();
/// The tyres' roar and the wind, which grow with speed.
engine::SoundEvent roadAndWind();
engine::SoundEvent rain();
engine::SoundEvent siren();

} // namespace content::loops
