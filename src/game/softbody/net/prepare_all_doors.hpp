#pragma once

#include "game/softbody/net/simulate_cloth.hpp"

namespace game {

/// Runs each step of building a net on all the fenders of a car's template at once.
class prepareAllDoors final : public engine::Component {
public:
    std::vector<engine::Ref<SimulateCloth>> allCloth;
    std::vector<engine::Ref<SimulateCloth>> doors; ///< The fenders.

    /// Lists the parts, and tells each right fender which left one it mirrors.
    void find();

    void prepareModel() { onEach(&SimulateCloth::prepareModelForNodes); }
    void createNet() { onEach(&SimulateCloth::createNet); }
    void buildVars() { onEach(&SimulateCloth::buildVars); }
    void prepareNet() { onEach(&SimulateCloth::prepareNet); }
    void prepareSortIds() { onEach(&SimulateCloth::prepareInitSort); }
    void preBeams() { onEach(&SimulateCloth::preBeams); }
    void calculateInitBeams() { onEach(&SimulateCloth::calculateBeams); }
    void calculateNewDistances();
    void copyInvert();

private:
    void onEach(void (SimulateCloth::*step)());
};

} // namespace game
