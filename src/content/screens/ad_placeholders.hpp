#pragma once

namespace content {

/// What the local ad service shows in place of real ads: a modal card and a banner strip.
void registerAdPlaceholders();

} // namespace content
