/*
 * Sets up an isolated engine with fixed starting conditions and advances it frame by frame. The
 * other ways of running all come down to runFrames, so time passes only when a test asks.
 */
#include "support/world.hpp"

#include "engine/math/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/wall_clock.hpp"

namespace support {
namespace {

std::optional<engine::HttpResponse> refuseAllButLoopback(const std::string& url) {
    // The colon closes the address, so a longer host name that merely begins with the same digits
    // is refused.
    if (url.starts_with("http://127.0.0.1:"))
        return std::nullopt;
    return engine::HttpResponse{.error = "Tests have no network"};
}

} // namespace

World::World() : World(std::filesystem::path()) {}

// The scratch folder is the first member, so it exists before its path is read here and is removed
// only after the runtime has gone.
World::World(const std::filesystem::path& dataFolder) : dataFolder_(dataFolder.empty() ? scratch_.path() : dataFolder) {
    engine::Files::setDataFolder(dataFolder_).orThrow();
    // Nothing can restart on the scratch folder, so its preferences may stay in memory and spare the disk.
    if (!dataFolder.empty())
        engine::Preferences::open(dataFolder_ / engine::Preferences::fileName).orThrow();
    engine::Http::setStandIn(&refuseAllButLoopback);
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
    // The condition is tested before the limit, so success in the very last frame counts, and one
    // already true runs no frame.
    for (double elapsed = 0; !done(); elapsed += frameTime) {
        if (elapsed >= limit.count())
            return false;
        runFrames();
    }
    return true;
}

} // namespace support
