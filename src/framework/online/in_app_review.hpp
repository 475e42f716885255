#pragma once

#include "engine/core/event.hpp"

#include <memory>
#include <string>

namespace qtx {

class WarningPanel;

/// Sends the player to the game's page in the store, where a review is written.
class InAppReview {
public:
    /// In the editor it only logs the address.
    static void OpenBrowser();
    static void Launch(engine::Delegate<> callback = {});
};

/// What the maker's Android review plug-in calls when its review flow ends. It may call from any thread.
class AppReviewListener {
public:
    virtual ~AppReviewListener() = default;
    virtual void onComplete() = 0;
    virtual void onFailed() = 0;
};

/// What the maker's Android update plug-in calls as its check goes on. It may call from any thread.
class AppUpdateListener {
public:
    virtual ~AppUpdateListener() = default;
    virtual void onSkippedAppUpdate() = 0;
    virtual void onBeginLoadAppUpdate(std::int64_t totalBytes) = 0;
    virtual void onLoadProgressAppUpdated(std::int64_t loadedBytes) = 0;
};

/// The maker's Android plug-ins, reached by the names of their classes. A build without them, as this one, has a
/// stand-in that throws for each, which the callers handle as the plug-in's failure.
class StorePlugins {
public:
    virtual ~StorePlugins() = default;
    /// The static "launch" of that class.
    virtual void launch(const std::string& bridgeClass, std::shared_ptr<AppReviewListener> listener) = 0;
    /// The static "check" of that class.
    virtual void check(const std::string& bridgeClass, std::shared_ptr<AppUpdateListener> listener) = 0;

    static StorePlugins& current();
    /// None puts the stand-in back.
    static void setCurrent(StorePlugins* plugins);
};

/// A review through the maker's plug-in, with the store's page as the fallback. A please-wait panel covers it.
class InAppReviewAndroid : public AppReviewListener, public std::enable_shared_from_this<InAppReviewAndroid> {
public:
    static constexpr std::string_view nativePackage = "com.qtxplugins.review.";

    engine::Delegate<> callback;             ///< Run when the review is over; may be empty.
    engine::Ref<WarningPanel> progressPanel; ///< While the review runs.

    explicit InAppReviewAndroid(engine::Delegate<> callback = {}) : callback(std::move(callback)) {}

    void launch();
    void onComplete() override;
    void onFailed() override;
};

} // namespace qtx
