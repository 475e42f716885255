#pragma once

#include "content/screens/hud/hud.hpp"

// What the HUD is made of.

namespace content {

// touch_panel.cpp
void addTouchPanel(const Hud& hud);

// instruments.cpp
void addDial(const Hud& hud);
void addPitchGauge(const Hud& hud);
void addDamageIndicator(const Hud& hud);
void addSurvivalChance(const Hud& hud);
void addViewButtons(const Hud& hud);
void addFeatureButtons(const Hud& hud);
void addDrivingOverlays(const Hud& hud);
/// A slider for the weather of the scene, from a clear sky to a storm, behind a toolbar button.
void addWeatherSlider(const Hud& hud);

// buttons.cpp
/// With the scene's map in it, where it has one.
void addMinimapFrame(const Hud& hud);
void addChangeCarButton(const Hud& hud);
/// On the free-roam maps only.
void addShowcaseButton(const Hud& hud);
void addCameraButton(const Hud& hud);
void addDroneButton(const Hud& hud);
void addRespawnButton(const Hud& hud);
void addVehicleButtons(const Hud& hud);
void addStepButtonHolder(const Hud& hud);
void addWinchButton(const Hud& hud);
void addRecorderBox(const Hud& hud);
/// With the features; after the record box, which it opens.
void addReplayButton(const Hud& hud);
void addSlowMotionSlider(const Hud& hud);

// notices.cpp
void addUnderwaterTint(const Hud& hud);
void addWarnings(const Hud& hud);
void addCountdown(const Hud& hud);
void addScenarioCard(const Hud& hud);
void addLevelTitle(const Hud& hud);
/// On a canvas of their own, outside the HUD's.
void addRaceBanners(const Hud& hud);
/// The pointer at the leading bot of a race, and the arrow to a checkpoint; both hidden until a mode shows them.
void addRaceMarkers(const Hud& hud);
/// The destroyed-cars bar, and the win banner on a canvas of its own.
void addArenaScenarioViews(const Hud& hud);
/// The panel that ends a course with no clock, hidden until the course's finish shows it.
void addFinishPanel(const Hud& hud);
/// The passing messages of the HUD's controls and the car stack under the notices, so that none covers another.
void addMessagePlaces(const Hud& hud);

} // namespace content
