/*
 * Runs the review and update wrappers against scripted plug-ins, or none at all, to pin down how
 * each ends. ScriptedPlugins makes itself the current StorePlugins, notes the bridge class it is
 * asked for and lets a function set by the test answer through the listener. A review is followed
 * through its callback, the opened URLs and the WarningPanel, an update through a routine stepped
 * by hand. The answering function has to be set before the launch or check that leads to it.
 */
#include "engine/platform/device.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/online/in_app_review.hpp"
#include "framework/online/in_app_update.hpp"
#include "framework/services/const_settings.hpp"
#include "support/game.hpp"
#include "support/log_watch.hpp"

#include <thread>

namespace qtx {
namespace {

/// Plug-ins that answer as a test tells them, each from a thread of its own, as the real ones may.
class ScriptedPlugins final : public StorePlugins {
public:
    std::function<void(AppReviewListener&)> review;
    std::function<void(AppUpdateListener&)> update;
    std::vector<std::string> called;

    // Current for its own lifetime, so it must be declared before the launch or check that is to
    // find it. The destructor leaves null behind and not an earlier instance.
    ScriptedPlugins() { setCurrent(this); }
    ~ScriptedPlugins() override { setCurrent(nullptr); }

    void launch(const std::string& bridgeClass, std::shared_ptr<AppReviewListener> listener) override {
        called.push_back(bridgeClass);
        // Joined at once, so the answer is complete when launch returns and the captured
        // references stay valid, yet it still arrives off the main thread. With review left empty,
        // the call would throw inside the thread and end the process.
        std::thread([this, listener] { review(*listener); }).join();
    }
    void check(const std::string& bridgeClass, std::shared_ptr<AppUpdateListener> listener) override {
        called.push_back(bridgeClass);
        std::thread([this, listener] { update(*listener); }).join();
    }
};

class StoreReview : public testing::Test {
protected:
    StoreReview() {
        engine::Device::urlOpened().add([this](const std::string& url) { opened.push_back(url); });
        game.runFrames();
    }

    support::Game game;
    std::vector<std::string> opened;
    int callbacks = 0;
};

TEST_F(StoreReview, WithoutThePlugInItOpensTheStorePageNextFrameAndClearsThePanel) {
    support::expectError("Launch In-App review failed");
    const auto review = std::make_shared<InAppReviewAndroid>([this] { ++callbacks; });
    review->launch();
    EXPECT_TRUE(WarningPanel::IsShown());
    // The fallback waits for the next frame, so launch returns with the panel up and no page
    // opened yet.
    EXPECT_TRUE(opened.empty());
    game.runFrames();
    EXPECT_EQ(opened, std::vector<std::string>{ConstSettings::GetApplicationMarketURL()});
    EXPECT_EQ(callbacks, 1);
    game.run(1s);
    EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(StoreReview, APlugInThatCompletesOnItsOwnThreadRunsTheCallbackOnTheMainOne) {
    ScriptedPlugins plugins;
    std::thread::id ranOn;
    plugins.review = [](AppReviewListener& listener) { listener.onComplete(); };
    const auto review = std::make_shared<InAppReviewAndroid>([&] { ranOn = std::this_thread::get_id(); });
    review->launch();
    EXPECT_EQ(plugins.called, std::vector<std::string>{"com.qtxplugins.review.AppReviewBridge"});
    game.runFrames();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(opened.empty());
    game.run(1s);
    EXPECT_FALSE(WarningPanel::IsShown());
}

class StoreUpdate : public testing::Test {
protected:
    /// Steps the loadable's routine as a scene transition does, once a frame; false if it never ends.
    bool runToEnd(InAppUpdateLoadable& loadable, int frames) {
        // Nothing else drives this routine, so the number of frames is an exact limit on its
        // steps.
        engine::Routine routine = loadable.GetEnumerator();
        for (int frame = 0; frame < frames && !routine.isDone(); ++frame)
            routine.step();
        return routine.isDone();
    }

    support::World world;
};

TEST_F(StoreUpdate, ASkippedUpdateEndsTheCheck) {
    ScriptedPlugins plugins;
    plugins.update = [](AppUpdateListener& listener) { listener.onSkippedAppUpdate(); };
    auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_FALSE(loadable->isDone());
    EXPECT_TRUE(runToEnd(*loadable, 2));
    EXPECT_TRUE(loadable->isDone());
    EXPECT_EQ(plugins.called, std::vector<std::string>{"com.qtxplugins.appupdate.AppUpdateBridge"});
}

TEST_F(StoreUpdate, ADownloadShowsLoadedAndTotalBytes) {
    ScriptedPlugins plugins;
    plugins.update = [](AppUpdateListener& listener) {
        // 3 << 20 is 3145728 bytes, or 3 Mb, and 3 << 19 is half of that, which gives the progress
        // 0.5 and the text "1.5/3 Mb".
        listener.onBeginLoadAppUpdate(3 << 20);
        listener.onLoadProgressAppUpdated(3 << 19);
    };
    auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_EQ(loadable->GetProgressBytesString(), "...");
    EXPECT_FALSE(runToEnd(*loadable, 5)) << "it waits for the end of the download";
    EXPECT_EQ(loadable->progress(), 0.5f);
    EXPECT_EQ(loadable->GetProgressBytesString(), "1.5/3 Mb");
    // No end of the download was reported, so it is Dispose that makes the loadable count as done.
    loadable->Dispose();
    EXPECT_TRUE(loadable->isDone());
}

TEST_F(StoreUpdate, ProgressBeforeTheSizeIsKnownIsZero) {
    // The routine is never run here, so no updater is needed. With the total still zero, 1000
    // loaded bytes must not lead to a division by it.
    InAppUpdateLoadable loadable(nullptr);
    loadable.OnLoadProgressChanged(1000);
    EXPECT_EQ(loadable.progress(), 0);
}

TEST_F(StoreUpdate, WithoutThePlugInTheCheckEndsAtOnce) {
    support::expectError("Check app version");
    auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_TRUE(runToEnd(*loadable, 1));
}

} // namespace
} // namespace qtx
