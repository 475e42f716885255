#pragma once

#include "engine/audio/sound_event.hpp"

/// Sounds that are over by themselves. Most differ from one time to the next.
namespace content::one_shots {

engine::SoundEvent backfire();
engine::SoundEvent turboFlutter();
engine::SoundEvent suspensionClunk();
engine::SoundEvent tyreThud();

engine::SoundEvent slowCrash();
engine::SoundEvent crash();
engine::SoundEvent fastCrash();
/// The car lands on its bump stops.
engine::SoundEvent bottomingOut();
engine::SoundEvent smash();
engine::SoundEvent breakingGlass();

engine::SoundEvent thunder();
engine::SoundEvent explosion();
engine::SoundEvent cannonShot();

/// The rally call whose number it is given.
engine::SoundEvent coDriver();
engine::SoundEvent gnome();

engine::SoundEvent click();
engine::SoundEvent fanfare();
engine::SoundEvent shutter();

} // namespace content::one_shots
