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

    void prepareModel() {
        onEach([](SimulateCloth& part) { part.prepareModelForNodes(); });
    }
    void createNet() {
        onEach([](SimulateCloth& part) { part.createNet(); });
    }
    void buildVars() {
        onEach([](SimulateCloth& part) { part.buildVars(); });
    }
    void prepareNet() {
        onEach([](SimulateCloth& part) { part.prepareNet(); });
    }
    void prepareSortIds() {
        onEach([](SimulateCloth& part) { part.prepareInitSort(); });
    }
    void preBeams() {
        onEach([](SimulateCloth& part) { part.preBeams(); });
    }
    void calculateInitBeams() {
        onEach([](SimulateCloth& part) { part.calculateBeams(); });
    }
    void calculateNewDistances();
    void copyInvert();

private:
    template <class Step>
    void onEach(Step step) {
        for (const engine::Ref<SimulateCloth>& part : doors)
            step(*part);
    }
};

} // namespace game
