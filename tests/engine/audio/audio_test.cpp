/*
 * Plays test tones and judges the mixer by what reaches the recorder. Sounds that play together
 * get different pitches, so one recording can tell them apart by amplitudeAt. Levels are mostly
 * compared with an earlier recording of the same sound, which leaves the absolute loudness open.
 * The UnheardSounds tests have no recorder and follow the playback state instead, as the world's
 * time runs on.
 */
#include "engine/audio/audio.hpp"
#include "engine/audio/emitters.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/time.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using support::testTone;
using enum SoundControl::Target;

SoundEvent hum(float hertz = 400) {
    return {.layers = {{.clips = {testTone(hertz)}, .loops = true}}};
}

SoundInstance started(SoundEvent event) {
    SoundInstance instance(std::make_shared<SoundEvent>(std::move(event)));
    instance.start();
    return instance;
}

class HeardSounds : public testing::Test {
protected:
    support::World world;
    // The recorder is built on the world, so it has to be declared after it.
    support::Recorder recorder{world};
};

TEST_F(HeardSounds, FollowTheirOwnAndTheGlobalParameters) {
    SoundEvent event = hum();
    // The pitch is Revs / 1000, so the event's own default of 1000 plays the tone at 400 Hz. Load
    // isn't set and leaves the gain at one half.
    event.layers[0].controls = {{Pitch, "Revs", Curve::linear({{0, 0}, {4000, 4}})},
                                {Gain, "Load", Curve::linear({{0, 0.5f}, {1, 1}})}};
    event.parameters = {{"Revs", 1000}};
    Audio::bus("bus:/").controls = {{Pitch, "Speed", Curve::linear({{0, 1}, {1, 0.5f}})}};
    SoundInstance sound = started(event);
    const float atRest = recorder.listen().amplitudeAt(400);
    EXPECT_GT(atRest, 0.05f);

    sound.setParameter("Revs", 3000);
    // The NAN must be dropped: the pitch stays at 3, which gives 1200 Hz, and a full Load doubles
    // the gain. The global Speed then halves the pitch through the bus, to 600 Hz, without
    // touching the level.
    sound.setParameter("Revs", NAN);
    sound.setParameter("Load", 1);
    EXPECT_NEAR(recorder.listen().amplitudeAt(1200) / atRest, 2, 0.05f);
    Audio::setGlobalParameter("Speed", 1);
    EXPECT_NEAR(recorder.listen().amplitudeAt(600) / atRest, 2, 0.05f);
}

TEST_F(HeardSounds, FollowTheirBusAndThoseAboveIt) {
    SoundEvent nested = hum(400);
    nested.bus = "bus:/Cars/Tyres";
    SoundInstance tyres = started(nested);
    SoundInstance other = started(hum(700));
    const float full = recorder.listen().amplitudeAt(400);

    // Gains multiply down the path: -20 dB is 0.1, and with the 0.5 of Cars the tyres keep 0.05.
    // The other sound isn't under Cars, so its volume of 30 becomes 3.
    Audio::bus("bus:/").volume = decibelsToGain(-20);
    Audio::bus("bus:/Cars").volume = 0.5f;
    other.setVolume(30);
    const support::Recording heard = recorder.listen();
    EXPECT_NEAR(heard.amplitudeAt(400) / full, 0.05f, 0.002f);
    EXPECT_NEAR(heard.amplitudeAt(700) / full, 3, 0.05f);
}

TEST_F(HeardSounds, EachSwitchSilencesItsOwnAndLeavesTheOthersAlone) {
    const SoundInstance event = started(hum(400));
    support::spawn<AudioSource>([](AudioSource& source) {
        source.clip = testTone(700);
        source.loops = source.playOnEnable = true;
    });
    // The flags tell whether the event and the source are still heard. The listener's volume and
    // pause act on the source alone and the master bus on the event alone, while muting and
    // suspending silence both. The last row switches nothing and shows that everything before it
    // has been undone.
    const std::tuple<void (*)(bool), bool, bool> cases[] = {
        {[](bool off) { Audio::setListenerVolume(off ? 0 : 1); }, true, false},
        {Audio::setListenerPaused, true, false},
        {[](bool off) { Audio::bus("bus:/").volume = decibelsToGain(off ? -80 : 0); }, false, true},
        {Audio::setMuted, false, false},
        {Audio::setSuspended, false, false},
        {[](bool) {}, true, true}};
    for (const auto& [switchOff, hearsEvent, hearsSource] : cases) {
        switchOff(true);
        const support::Recording heard = recorder.listen();
        EXPECT_EQ(heard.amplitudeAt(400) > 0.01f, hearsEvent);
        EXPECT_EQ(heard.amplitudeAt(700) > 0.01f, hearsSource);
        switchOff(false);
    }
}

TEST_F(HeardSounds, StoppingAndUnmutingDoNotClick) {
    // A tone this low changes little from one sample to the next, so a sudden cut would stand out
    // as a step of more than a twentieth of its height. Even a stop at once therefore has to fade
    // briefly.
    SoundInstance sound = started(hum(47));
    const float height = recorder.listen().peak();
    for (const bool muted : {true, false}) {
        Audio::setMuted(muted);
        EXPECT_LT(recorder.record(0.15s).left.largestStep(), height / 20);
    }
    sound.stop(StopMode::AtOnce);
    EXPECT_LT(recorder.record(0.15s).left.largestStep(), height / 20);
    EXPECT_LT(recorder.listen().peak(), 1e-4f);
}

TEST_F(HeardSounds, WhatStopsWhileSuspendedIsNotHeardAgain) {
    SoundInstance sound = started(hum());
    recorder.listen();
    Audio::setSuspended(true);
    // The sound is stopped while the output stands still; what was left of it must not come out
    // after the resume.
    sound.stop();
    recorder.listen();
    Audio::setSuspended(false);
    EXPECT_LT(recorder.record(0.2s).left.peak(), 1e-4f);
}

TEST_F(HeardSounds, MoreLoudSoundsThanChannelsNeverClipAndLeaveNoChannelBusy) {
    const auto bang = std::make_shared<SoundEvent>(SoundEvent{.layers = {{.clips = {testTone(200, 0.2s, 1)}}}});
    // At full level, 150 sounds would add up far beyond 1, yet the mix has to stay at that limit.
    // They last 0.2 s, so by the end of the recording their channels must be free for the next
    // sound.
    for (int i = 0; i < 150; ++i)
        SoundInstance::playOnce(bang);
    EXPECT_THAT(recorder.record(0.5s).left.peak(), support::IsBetween(0.5f, 1.001f));
    const SoundInstance later = started(hum());
    EXPECT_GT(recorder.listen().amplitudeAt(400), 0.001f);
}

TEST_F(HeardSounds, AClipIsSelectedByParameterOrVariesFromOneStartToTheNext) {
    SoundEvent event{.layers = {{.clips = {testTone(400, 0.2s), testTone(700, 0.2s)}}}};
    SoundInstance varied(std::make_shared<SoundEvent>(event));
    std::optional<bool> wasLow;
    for (int i = 0; i < 5; ++i) {
        varied.start();
        const bool isLow = recorder.record(0.3s).left.amplitudeAt(400) > 0.02f;
        // In the first round wasLow is empty, which is unequal to either answer. After that each
        // start has to pick the other clip, as neither may come twice running.
        EXPECT_NE(std::exchange(wasLow, isLow), isLow);
    }

    event.layers[0].selectBy = "ID";
    SoundInstance call = started(event);
    // The ID is set after the start but before time moves on, and the choice still follows it. An
    // ID of 2 lies beyond the two clips and plays nothing.
    call.setParameter("ID", 1);
    EXPECT_NEAR(recorder.record(0.3s).left.strongestFrequency(300, 800), 700, 7);
    call.setParameter("ID", 2);
    call.start();
    EXPECT_LT(recorder.listen().peak(), 1e-4f);
}

TEST_F(HeardSounds, AnEmitterIsHeardFromItsSideAndFadesWithDistance) {
    Transform& ears = support::spawn<AudioListener>().transform();
    // Turned by 90°, the listener looks along x and has negative z on its right.
    ears.setEuler({0, 90, 0});
    auto& emitter = support::spawn<SoundEmitter>([](SoundEmitter& emitter) {
        SoundEvent event = hum();
        event.range = SoundRange{.near = 1, .far = 100};
        emitter.event = std::make_shared<SoundEvent>(event);
        emitter.playOnEnable = true;
    });
    const auto heardFrom = [&](Vec3 position) {
        emitter.transform().setPosition(position);
        // This first stretch is dropped, so that the one returned hears the emitter settled at its
        // new place.
        recorder.record(0.1s);
        return recorder.record(0.1s);
    };
    const auto close = heardFrom({0, 0, -10});
    EXPECT_GT(close.right.loudness(), 3 * close.left.loudness());
    // Between near and far the level falls with one over the distance, so twice as far is half as
    // loud; beyond far nothing is left.
    EXPECT_NEAR(heardFrom({0, 0, -20}).right.loudness() / close.right.loudness(), 0.5f, 0.02f);
    EXPECT_LT(heardFrom({0, 0, -101}).right.peak(), 1e-4f);
}

TEST_F(HeardSounds, TheEchoFollowsTheReverbBusAndTheZone) {
    support::spawn<AudioListener>();
    const auto clap =
        std::make_shared<SoundEvent>(SoundEvent{.layers = {{.clips = {testTone(500, 0.05s)}}}, .reverbSend = 1});
    const auto echo = [&] {
        SoundInstance::playOnce(clap);
        // The clap itself lasts 0.05 s, so after this pause only its echo is left to be measured.
        recorder.record(0.5s);
        return recorder.record(1s).left.loudness();
    };
    const float outside = echo();
    Audio::bus(Audio::reverbBus).volume = decibelsToGain(10);
    const float turnedUp = echo();
    // 10 dB are a factor of 10^0.5 = 3.16. The bus stays turned up below, so the zone is compared
    // with turnedUp.
    EXPECT_NEAR(turnedUp / outside, 3.16f, 0.2f);
    support::spawn<ReverbZone>();
    EXPECT_GT(echo(), 3 * turnedUp);
}

TEST(UnheardSounds, RunByRealTimeAndPitchAndStandWhileSuspended) {
    support::World world;
    Time::setScale(0);
    SoundInstance sound = started({.layers = {{.clips = {testTone(400)}, .pitch = 2, .delay = 0.2f}}});
    EXPECT_EQ(sound.state(), PlaybackState::Starting);
    // After the delay of 0.2 s the clip has played for 0.45 s at double pitch. The suspended
    // second mustn't count, or it would be over by the next check; the last 0.1 s then carry it
    // past its end, even though it is muted.
    world.run(0.65s);
    Audio::setSuspended(true);
    world.run(1s);
    EXPECT_EQ(sound.state(), PlaybackState::Playing);
    Audio::setSuspended(false);
    Audio::setMuted(true);
    world.run(0.1s);
    EXPECT_EQ(sound.state(), PlaybackState::Stopped);
}

TEST(UnheardSounds, ALoopPlaysUntilItsEmitterGoesAndThenFadesOut) {
    support::World world;
    auto& emitter = support::spawn<SoundEmitter>();
    emitter.play();
    EXPECT_FALSE(emitter.instance().isValid());
    SoundEvent event = hum();
    event.fadeOut = 0.5f;
    emitter.event = std::make_shared<SoundEvent>(event);
    emitter.play();
    world.run(3s);
    // This handle is kept because the emitter is about to go, while its sound must fade on without
    // it for the 0.5 s of fadeOut: still stopping at 0.45 s, stopped at 0.55 s.
    const SoundInstance sound = emitter.instance();
    EXPECT_TRUE(sound.isPlaying());

    emitter.object().destroy();
    world.run(0.45s);
    EXPECT_EQ(sound.state(), PlaybackState::Stopping);
    world.run(0.1s);
    EXPECT_EQ(sound.state(), PlaybackState::Stopped);
}

} // namespace
} // namespace engine
