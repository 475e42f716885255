#include "support/world.hpp"

#include "engine/math/random.hpp"
#include "engine/platform/wall_clock.hpp"

namespace support {

World::World() : World(std::filesystem::path()) {}

World::World(const std::filesystem::path& dataFolder) : dataFolder_(dataFolder.empty() ? scratch_.path() : dataFolder) {
    engine::Random::global().reseed(1);
    engine::WallClock::set(engine::Instant::fromDate(2026, 6, 1) + 12h);
}

void World::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        runtime_.runFrame(frameTime);
}

void World::run(Seconds duration) {
    runFrames(static_cast<int>(std::lround(duration.count() / frameTime)));
}

bool World::runUntil(engine::FunctionRef<bool()> done, Seconds limit) {
    for (double elapsed = 0; !done(); elapsed += frameTime) {
        if (elapsed >= limit.count())
            return false;
        runFrames();
    }
    return true;
}

} // namespace support
