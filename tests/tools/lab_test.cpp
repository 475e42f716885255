#include "support/child_process.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

auto IsBetween(double low, double high) {
    return testing::AllOf(testing::Ge(low), testing::Le(high));
}

TEST(Lab, TheFirstCarMeetsItsFiguresOnTheProvingGround) {
    support::ChildProcess lab([] {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("dentworks-lab");
        execl(program.c_str(), program.c_str(), "drive", "--car", "0", "--fps", "30", nullptr);
    });
    ASSERT_EQ(lab.wait(), 0) << lab.output();
    const auto report = nlohmann::json::parse(lab.output());
    const auto figure = [&](const char* name) { return report.at(name).get<double>(); };

    EXPECT_EQ(figure("errors"), 0);
    EXPECT_THAT(figure("zero_to_100_s"), IsBetween(6, 14));
    EXPECT_THAT(figure("top_kmh") / figure("record_top_kmh"), IsBetween(0.85, 1.15));
    EXPECT_THAT(figure("braking_m"), IsBetween(33, 60));
    EXPECT_LT(figure("drift_m"), 1);
    EXPECT_THAT(figure("lateral_g"), IsBetween(0.7, 1.3));
    EXPECT_EQ(report.at("rolled_over"), false);
}

} // namespace
