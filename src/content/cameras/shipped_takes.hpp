#pragma once

#include "engine/core/result.hpp"
#include "game/replay/recorder.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace content {

/// The drives that the game ships, one file a take: assets/records/NAME.json, written by `dentworks-lab record`. Each
/// is a recorder's template "Records/record NAME", which the replay's developer key loads in the scene that names it.
///
/// A file holds a list of `frames`, one for each recorded frame, with the driver's inputs, the car's pose and its
/// velocity. It keeps no shape: a shipped take plays in whatever shape the car is.
std::filesystem::path shippedTakesFolder();

/// The template's path for a take of that name.
std::string shippedTakePath(std::string_view name);

/// The take that the text describes, named `name`; a failure names the file and the field.
engine::Result<game::QVL_Recorder::Recorded> parseTake(std::string_view file, std::string_view text, std::string name);
/// The text of a take's file, `about` in a comment at its head, one frame a line.
std::string takeText(const game::QVL_Recorder::Recorded& take, std::string_view about);

/// A template for each file of the folder. A file that cannot be read makes a template without a recorder, so loading
/// it leaves the scene's recorder as it was, and logs why.
void registerShippedTakes();

} // namespace content
