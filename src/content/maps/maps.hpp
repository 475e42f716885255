#pragma once

namespace content {

/// Defines the scenes of the free-roam maps, and the table of where the car starts on each.
void registerMaps();

} // namespace content
