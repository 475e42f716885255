#pragma once

namespace content {

// Testers' scenes of single tools, which the hidden menu opens.

/// Four reward elements, each of which its button locks or unlocks, with the connectors that their neighbours give
/// them.
void buildRewardListBench();
/// A sheet of waves that three sliders shape, a row of items named in turn of which a button takes every second one,
/// and a note that logs when it is hidden.
void buildDebugToolsBench();

} // namespace content
