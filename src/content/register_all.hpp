#pragma once

namespace content {

/// Tells the running engine how to build every scene and resource. Nothing is built until it is loaded.
void registerAll();

} // namespace content
