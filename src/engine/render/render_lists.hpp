#pragma once

#include "engine/core/system.hpp"
#include "engine/render/environment.hpp"

#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;

/// The running components that take part in drawing. Each enters and leaves its own list.
class RenderLists final : public System {
public:
    std::vector<Renderer*> renderers; ///< In no particular order.
    std::vector<Camera*> cameras;     ///< These three in the order they were enabled.
    std::vector<Light*> lights;
    std::vector<Environment*> environments;
    Environment defaultEnvironment;
};

} // namespace engine
