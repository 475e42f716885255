/*
 * Checks the game's registered sounds, partly by listening and partly by reading their clips.
 * registerSounds() has to come before the first load, because events are looked up by path. One
 * test records every emitter in turn, one measures the loops' samples without playing them, and
 * one looks at which clips exist after a single call has been started.
 */
#include "content/sounds/scene_sound.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/sound_instance.hpp"
#include "engine/core/resources.hpp"
#include "support/recorder.hpp"

namespace {

using namespace engine;
using game::FmodEmitterId;

/// How sharply the wave bends at that sample of a looping clip.
float bendAt(const AudioClip& clip, std::size_t index) {
    // Channels are interleaved, so the neighbours in the same channel lie clip.channels away: in a
    // stereo clip, index 0 is measured against size - 2 and 2. Adding size before subtracting
    // keeps the unsigned index from wrapping below zero.
    const std::size_t size = clip.samples.size();
    return std::abs(clip.samples[(index + size - clip.channels) % size] - 2 * clip.samples[index] +
                    clip.samples[(index + clip.channels) % size]);
}

void expectSeamless(const AudioClip& clip) {
    std::vector<float> bends;
    for (std::size_t i = clip.channels; i < clip.samples.size() - clip.channels; ++i)
        bends.push_back(bendAt(clip, i));
    // The yardstick is the bend that only one in 500 exceeds, so a few sharp spots inside the clip
    // can't excuse a bad seam. It takes at least 500 bends, since with fewer this would be the end
    // iterator.
    const auto usual = bends.end() - bends.size() / 500;
    std::ranges::nth_element(bends, usual);
    EXPECT_LE(std::max(bendAt(clip, 0), bendAt(clip, clip.samples.size() - 1)), 1.5f * *usual);
}

TEST(SceneSounds, EveryEmitterIsHeardAndNoneClips) {
    support::World world;
    content::registerSounds();
    support::Recorder recorder(world);
    for (int number = 0; number < game::emitterCount; ++number) {
        const auto id = static_cast<FmodEmitterId>(number);
        SoundInstance sound(Resources::load<SoundEvent>(content::soundPath(id)));
        sound.setParameter("RPM", 5000);
        sound.setParameter("SpeedKph", 100);
        sound.setParameter("ID", 43);
        for (const char* name : {"Throttle", "RainSpeed", "SuspensionVolume"})
            sound.setParameter(name, 1);
        // Without reverb the peak is that of the sound itself, and no echo runs on into the next
        // emitter's recording.
        Audio::bus(Audio::reverbBus).volume = 0;
        sound.start();
        const float peak = recorder.record(0.6s).left.peak();
        EXPECT_GT(peak, 0.01f) << emitterName(id);
        EXPECT_LT(peak, 1) << emitterName(id);
        sound.stop(StopMode::AtOnce);
        // This stretch is thrown away so that the end of the stopped sound doesn't count towards
        // the next peak.
        recorder.record(0.1s);
    }
}

TEST(SceneSounds, EveryLoopClosesWithoutAClick) {
    support::World world;
    content::registerSounds();
    int loops = 0;
    for (const std::string& path : Resources::paths<SoundEvent>("sounds/")) {
        SCOPED_TRACE(path);
        std::shared_ptr<const SoundEvent> event = Resources::load<SoundEvent>(path);
        // Such an event supplies its loop through a function, so the layers to check are those of
        // the event it returns.
        if (event->deferredLoop)
            event = event->deferredLoop();
        for (const SoundLayer& layer : event->layers)
            if (layer.loops) {
                expectSeamless(*layer.clips.at(0));
                ++loops;
            }
    }
    EXPECT_GT(loops, 80) << "the engines' loops are among them";
}

TEST(SceneSounds, ACallIsSpokenOnlyOnceItIsAskedFor) {
    support::World world;
    content::registerSounds();
    const auto calls = Resources::load<SoundEvent>(content::soundPath(FmodEmitterId::CoDriver));
    SoundInstance sound(calls);
    sound.setParameter("ID", 42);
    sound.start();
    world.runFrames();
    const auto& clips = calls->layers.at(0).clips;
    // The one frame has filled slot 42 in the shared event, while the other 43 of its 44 slots are
    // still null.
    EXPECT_TRUE(clips.at(42));
    EXPECT_EQ(std::ranges::count(clips, nullptr), 43);
}

} // namespace
