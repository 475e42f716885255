/*
 * Checks that the RemoteConfig facade still works with nothing but a bare World: the update ends
 * inside the call, and reads give the caller's default unless told to throw.
 */
#include "framework/online/remote_config.hpp"

#include "support/world.hpp"

namespace qtx {
namespace {

TEST(RemoteConfigFacade, WithoutItsModuleItIsDoneAndGivesTheDefaults) {
    const support::World world;
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    support::expectError("module is missing");
    bool calledBack = false;
    RemoteConfig::Update([&] { calledBack = true; });
    EXPECT_TRUE(calledBack && RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("laps", 3), 3);
    EXPECT_THROW(RemoteConfig::GetString("motd", "", true), std::out_of_range);
}

} // namespace
} // namespace qtx
