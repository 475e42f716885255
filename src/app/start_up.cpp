#include "app/start_up.hpp"

#include "content/register_all.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

#include <fmt/format.h>

namespace app {
namespace {

using namespace engine;

EntryPoints entryPoints(const LaunchOptions&) {
    return {
        .beforeScene = {},
        .afterScene = {},
    };
}

} // namespace

void prepare(const LaunchOptions& options) {
    content::registerAll();
    if (Scene::indexOf(options.scene) < 0)
        throw std::invalid_argument(fmt::format("There is no scene \"{}\"; the scenes are {}", options.scene,
                                                fmt::join(Scene::definedNames(), ", ")));
    if (options.car && !Resources::prefab(fmt::format("gameplay/car{}", *options.car)))
        throw std::invalid_argument(fmt::format("There is no car {}", *options.car));
}

void start(const LaunchOptions& options) {
    Runtime::current().start(options.scene, entryPoints(options));
}

} // namespace app
