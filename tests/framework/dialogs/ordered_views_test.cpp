/*
 * Checks how a stack of views decides which of them may be seen, first with bare recording views
 * and then with scene objects and the ad banner. Each recording view appends "+name" or "-name" to
 * one shared string, so a test compares both which views were told and in what order. `news`
 * empties that string, so each check covers just the calls since the one before.
 */
#include "engine/core/scene.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/ads/banner_lifecycle.hpp"
#include "framework/dialogs/ordered_objects.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using Stack = OrderedViewsManager;

struct View : Tracked, IOrderedView {
    View(std::string name, std::string& told) : name(std::move(name)), told(told) {}
    virtual ~View() = default;

    void OnVisibilityChanged(bool visible) override {
        told += (visible ? "+" : "-") + name;
        reaction();
    }

    std::string name;
    std::string& told;
    // Runs inside the notification, after the name is recorded, so a test can throw or change the
    // stack while it is being updated.
    Delegate<> reaction;
};

class OrderedViewStack : public testing::Test {
protected:
    std::string news() { return std::exchange(told, {}); }

    World world;
    std::string told;
    View a{"a", told}, b{"b", told}, c{"c", told};
};

TEST_F(OrderedViewStack, OnlyTheHighestOrderIsVisibleAndNoneUnderAnAd) {
    // Order 0 asks for the next free place: `a` gets 1 and `b` gets 2. Adding `b` again changes
    // nothing, so the next order is 3.
    Stack::AddView(&a, 0);
    Stack::AddView(&b, 0);
    Stack::AddView(&b, 0);
    EXPECT_EQ(news(), "+a+b-a");
    EXPECT_EQ(Stack::GetNextOrder(), 3);
    Stack::AddView(&c, -5);
    EXPECT_EQ(news(), "-c");
    EXPECT_TRUE(wasLogged("Your order: -5 < top order: 2 of qtx::"));
    // An order equal to the top one shares the visibility, so `b` gets no "-b".
    Stack::AddView(&c, 2);
    EXPECT_EQ(news(), "+c");

    AdsInterop::setFullscreenAdVisible(true);
    EXPECT_FALSE(Stack::IsVisibilityAny());
    AdsInterop::setFullscreenAdVisible(false);
    EXPECT_EQ(news(), "-c-b+c+b");

    // A removed view is not told anything; `a` is heard from once nothing is left above it.
    Stack::RemoveView(&b);
    Stack::RemoveView(&c);
    EXPECT_EQ(news(), "+a");
}

TEST_F(OrderedViewStack, SurvivesViewsThatDieThrowOrRemoveOthers) {
    Stack::AddView(&a, 1);
    Stack::AddView(&b, 2);
    {
        // Leaves the scope while still in the stack; the next refresh has to notice that it is
        // gone.
        View brief("x", told);
        Stack::AddView(&brief, 3);
    }
    news();
    expectError("Ordered View");
    // `b` records "+b" and then throws, which costs it its place, so `a` at order 1 becomes the
    // visible one.
    b.reaction = [] { throw std::runtime_error("broken"); };
    Stack::Refresh();
    EXPECT_EQ(news(), "+b+a");
    EXPECT_TRUE(wasLogged("The view with order 3 was removed from memory"));

    b.reaction = {};
    Stack::AddView(&b, 1);
    // `c` removes `b` in the middle of the update. The pass must go on to hide `a` without calling
    // `b`.
    c.reaction = [this] { Stack::RemoveView(&b); };
    Stack::AddView(&c, 0);
    EXPECT_EQ(news(), "+b+c-a");

    expectError("You trying add is NULL");
    Stack::AddView(nullptr, 0);
}

TEST_F(OrderedViewStack, AnOrderedObjectKeepsItsPlaceWhileCoveredAndPushesTheBannerAside) {
    Scene::define("Yard", [] {});
    world.runtime().start("Yard", {.afterScene = {&AdsManager::AwakeManager}});
    AdsManager::replaceBannerLifecycle(std::make_shared<SmallBannerAdLifecycle>());
    const BannerView& banner = LocalAds::current().bannerView();
    ASSERT_TRUE(banner.isActive());

    Object& lower = spawn<OrderedGameObject>().object();
    Object& upper = spawn<OrderedGameObject>().object();
    EXPECT_FALSE(lower.isActive() || banner.isActive());
    upper.setActive(false);
    EXPECT_TRUE(lower.isActive());
    upper.setActive(true);
    // Destroying the covered object must not bring the banner back while `upper` is still open.
    lower.destroyNow();
    EXPECT_FALSE(banner.isActive());
    upper.setActive(false);
    EXPECT_TRUE(banner.isActive());

    AdsManager::ShowInterstitial();
    EXPECT_FALSE(banner.isActive());
    world.run(2s);
    EXPECT_TRUE(banner.isActive());
    EXPECT_FALSE(wasLogged("removed from memory"));
}

} // namespace
} // namespace qtx
