/*
 * Running lights enter themselves in the shared `RenderLists` and leave it when disabled, so `sun`
 * searches running lights only.
 */
#include "engine/render/light.hpp"

#include "engine/render/render_lists.hpp"

namespace engine {

Light* Light::sun() {
    Light* brightest = nullptr;
    // Of equally bright suns, the first in the list wins.
    for (Light* light : engineSystem<RenderLists>().lights)
        if (light->type == Type::Sun && (!brightest || light->intensity > brightest->intensity))
            brightest = light;
    return brightest;
}

void Light::onEnable() {
    engineSystem<RenderLists>().lights.push_back(this);
}

void Light::onDisable() {
    std::erase(engineSystem<RenderLists>().lights, this);
}

} // namespace engine
