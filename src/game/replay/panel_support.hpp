#pragma once

#include "engine/core/object.hpp"

// What the replay tools' sources share.

namespace game {

class RecorderBox;

namespace replay {

/// The HUD's record box; none outside gameplay scenes.
RecorderBox* recorderBox();
/// Does nothing for a thing that the scene lacks.
void show(const engine::Ref<engine::Object>& thing, bool shown);
/// Asks the ad pacer for the interstitial that the replay tools may show.
void showInterstitial();

} // namespace replay
} // namespace game
