#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

#include <vector>

namespace game {

/// Records the path of its object, one pose to a physics step, and moves it along that path again.
class cameraRecorder : public engine::Component {
public:
    static constexpr engine::Color recordingColor{1, 0, 0};
    static constexpr engine::Color playingColor{0, 0, 1};
    static constexpr engine::Color stoppedColor{0.5f, 0.5f, 0.5f};

    static inline engine::Ref<cameraRecorder> instance;

    engine::Color mod = stoppedColor; ///< For a lamp that shows what it is doing.
    std::vector<engine::Vec3> pos;    ///< In the world. A second take goes on from the end of the first.
    std::vector<engine::Vec3> rot;    ///< Euler degrees, one for each of those.
    int frameN = 0;                   ///< The next to be played.
    bool nowRecording = false;
    bool nowPlaying = false;
    bool syncMode = false;       ///< The replay tools start and stop it with the car's replay.
    bool syncModeRecord = false; ///< They then record it, and do not play it.

    /// Starts a take, or ends the one under way.
    void startRecord();
    void playRecord();
    void stopPlaying();

    // One step of each, if it is under way.
    void recording();
    void playing();

private:
    void onCreate() override { instance = this; }
    void onPhysicsStep() override;
};

} // namespace game
