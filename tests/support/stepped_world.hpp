#pragma once

#include "engine/core/time.hpp"
#include "support/world.hpp"

namespace support {

/// A fixture for what must hold at the shortest and the longest physics step alike:
/// `INSTANTIATE_TEST_SUITE_P(, Doors, support::bothSteps(), support::stepName);`
class AtEachStep : public testing::TestWithParam<float> {
protected:
    AtEachStep() { engine::Time::setStepLength(GetParam()); }

    World world;
};

inline auto bothSteps() {
    return testing::Values(0.002f, 0.02f);
}

inline std::string stepName(const testing::TestParamInfo<float>& info) {
    return info.param < 0.01f ? "ShortStep" : "LongStep";
}

} // namespace support
