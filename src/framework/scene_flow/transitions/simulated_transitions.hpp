#pragma once

#include "framework/scene_flow/transitions/transition_handler.hpp"

namespace qtx {

/// Goes to black and back without leaving the scene, for a change of view within it.
class SimulatedTransition : public TransitionHandler {
protected:
    SimulatedTransition(std::string name, engine::Delegate<> screen_changed, float duration, FadeType fade_type);

    void PrepareTransition() override;
    /// Runs the waiting loadables, and waits until the transition may end.
    engine::Routine loadInPlace();
    void reportScreenChanged();

private:
    engine::Delegate<> screen_changed;
};

/// Can show an ad of the caller's while the screen is black.
class SimulationTransitionHandler final : public SimulatedTransition {
public:
    SimulationTransitionHandler(engine::Delegate<> screen_changed, engine::Delegate<> show_ads, float duration,
                                FadeType fade_type);

private:
    void ChangeScene() override;
    engine::Routine LoadAction() override;

    engine::Delegate<> show_ads;
};

/// Asks the offers while the screen is black. An offer's scene is shown on top of the present one until it completes.
class SimulationTransitionOffersHandler final : public SimulatedTransition {
public:
    SimulationTransitionOffersHandler(std::string name, engine::Delegate<> screen_changed, float duration,
                                      FadeType fade_type);

    void CompleteOffer(ISceneOffer& offer) override;

private:
    void ChangeScene() override;
    engine::Routine LoadAction() override;
    engine::Routine showOfferScene(std::shared_ptr<engine::SceneOperation> loading);

    std::string transition_name;
};

} // namespace qtx
