#pragma once

#include "framework/scene_flow/transitions/transition_handler.hpp"

namespace qtx {

/// The usual transition: the old scene stays until the new one is ready.
class TransitionHandlerMain final : public TransitionHandler {
public:
    TransitionHandlerMain(std::string target_scene, float duration, FadeType fade_type)
        : TransitionHandler(std::move(target_scene), duration, fade_type) {}

private:
    void PrepareTransition() override;
    void ChangeScene() override;
    engine::Routine LoadAction() override;
};

/// Unloads the old scene before the offers are asked, so that nothing runs behind an ad.
class TransitionViaEmpty final : public TransitionHandler {
public:
    TransitionViaEmpty(std::string target_scene, float duration, FadeType fade_type)
        : TransitionHandler(std::move(target_scene), duration, fade_type) {}

private:
    void PrepareTransition() override;
    void ChangeScene() override;
    engine::Routine LoadAction() override;
    engine::Routine leaveScene();
};

} // namespace qtx
