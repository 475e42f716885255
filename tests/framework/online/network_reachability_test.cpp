/*
 * Checks the wait that holds loading back until the network allows it, and the plug shown while
 * the device is offline. The tests set the device's reachability by hand and call step(), which
 * returns true once loading may go on. A changed state is noted by one step and brings up its
 * warning panel on the next, so the number and order of steps matter.
 */
#include "framework/online/network_reachability.hpp"

#include "engine/platform/device.hpp"
#include "engine/ui/pointers.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "support/canvas_fixture.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;

class NetworkWait : public testing::Test {
protected:
    NetworkWait() { game.runFrames(); }
    // Reachability and the WiFi-only choice are shared by all tests, so both are put back here.
    ~NetworkWait() override {
        Device::info().reachability = Reachability::LocalNetwork;
        WaitAllowInternet::isUseWiFiOnly = false;
    }

    Game game;
    // Declared after game, so it is created once the game exists and released before the game
    // ends.
    std::shared_ptr<WaitAllowInternet> wait = NetworkReachabilityHandler::WaitAllowLoading();
};

TEST_F(NetworkWait, WiFiEndsTheWaitAtOnceAndALostNetworkIsWaitedFor) {
    EXPECT_TRUE(wait->step());
    EXPECT_FALSE(WarningPanel::IsShown());

    Device::info().reachability = Reachability::NotReachable;
    const auto offline = NetworkReachabilityHandler::WaitAllowLoading();
    EXPECT_FALSE(offline->step()) << "the first report is only noted";
    EXPECT_FALSE(offline->step());
    game.run(0.3s);
    EXPECT_TRUE(isTextVisible("Waiting for network connection"));
    Device::info().reachability = Reachability::LocalNetwork;
    EXPECT_TRUE(offline->step());
    game.run(0.7s);
    EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(NetworkWait, OnMobileDataTheRecommendationLetsThePlayerAllowIt) {
    WaitAllowInternet::isUseWiFiOnly = true;
    Device::info().reachability = Reachability::CarrierNetwork;
    EXPECT_FALSE(wait->step());
    EXPECT_FALSE(wait->step());
    game.run(0.3s);
    EXPECT_TRUE(isTextVisible("Recommended to use WiFi only"));
    // The first click clears the option and OK confirms it. After that, mobile data is enough and
    // the next step ends the wait.
    click("Using WiFi only");
    click("OK");
    EXPECT_FALSE(WaitAllowInternet::isUseWiFiOnly);
    EXPECT_TRUE(wait->step());
}

TEST_F(NetworkWait, ANewReportHidesThePanelAndTheNextStepShowsItsOwn) {
    WaitAllowInternet::isUseWiFiOnly = true;
    Device::info().reachability = Reachability::NotReachable;
    wait->step();
    wait->step();
    EXPECT_TRUE(wait->dialogVisible);
    Device::info().reachability = Reachability::CarrierNetwork;
    // The change from offline to mobile data counts as a new report: this step only hides the old
    // panel, and the following one shows the recommendation.
    EXPECT_FALSE(wait->step());
    EXPECT_FALSE(wait->dialogVisible);
    wait->step();
    game.run(0.6s);
    EXPECT_TRUE(isTextVisible("Recommended to use WiFi only"));
}

TEST_F(NetworkWait, ThePlugShowsOnlyWhileOffline) {
    Object& plug = Object::create("Offline plug");
    spawn<NoInternetPlug>([&](NoInternetPlug& holder) { holder.plug = plug; });
    EXPECT_FALSE(plug.isActive());
    Device::info().reachability = Reachability::NotReachable;
    // The plug does not follow the device at once, so the game runs for a little over a second
    // before the check.
    game.run(1.1s);
    EXPECT_TRUE(plug.isActive());
}

class PlugPress : public CanvasFixture {
protected:
    ~PlugPress() override { Device::info().reachability = Reachability::LocalNetwork; }
};

TEST_F(PlugPress, SelectsItsObjectOnlyWhileItWatchesAnOfflineDevice) {
    struct Case {
        Reachability reachability;
        bool forAssetBundlesOnly; ///< Nothing is downloaded here, so such a plug never starts.
        bool selects;
    };
    for (const auto [reachability, forAssetBundlesOnly, selects] :
         {Case{Reachability::NotReachable, false, true}, Case{Reachability::CarrierNetwork, false, false},
          Case{Reachability::NotReachable, true, false}}) {
        Device::info().reachability = reachability;
        Object& panel = addImage("Panel", {100, 100}, {200, 200}).object();
        // The panel is inactive while the plug is added, so forAssetBundlesOnly is set before the
        // plug starts and decides whether it watches the network.
        panel.setActive(false);
        panel.add<NoInternetPlug>().forAssetBundlesOnly = forAssetBundlesOnly;
        panel.setActive(true);
        world.runFrames(1);
        clickAt({200, 200});
        EXPECT_EQ(Pointers::selected(), selects ? &panel : nullptr);
        // The next case puts its panel in the same place, so this one must be gone by then; the
        // extra frame completes the removal.
        panel.destroy();
        world.runFrames(1);
    }
}

} // namespace
} // namespace qtx
