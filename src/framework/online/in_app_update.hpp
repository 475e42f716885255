#pragma once

#include "framework/online/in_app_review.hpp"
#include "framework/scene_flow/loadables/loadable.hpp"

#include <atomic>
#include <mutex>

namespace qtx {

class InAppUpdateLoadable;

/// Checks for a newer version of the game in the store, as a task that a scene transition runs behind its cover.
class InAppUpdate {
public:
    /// How one platform checks.
    class IPlatform {
    public:
        virtual ~IPlatform() = default;
        virtual void CheckForUpdates(InAppUpdateLoadable& loadable) = 0;
    };

    /// The start-up hook; a player build has nothing to do in it.
    static void Init() {}
};

/// The check through the maker's Android update plug-in.
class InAppUpdateAndroid : public InAppUpdate::IPlatform,
                           public AppUpdateListener,
                           public std::enable_shared_from_this<InAppUpdateAndroid> {
public:
    static constexpr std::string_view package = "com.qtxplugins.appupdate.";

    std::weak_ptr<InAppUpdateLoadable> loadable;

    /// Throws what the plug-in throws.
    void CheckForUpdates(InAppUpdateLoadable& loadable) override;
    void onSkippedAppUpdate() override;
    void onBeginLoadAppUpdate(std::int64_t totalBytes) override;
    void onLoadProgressAppUpdated(std::int64_t loadedBytes) override;
};

/// Waits for the update check; its plug-in may report from any thread.
class InAppUpdateLoadable : public ILoadable, public std::enable_shared_from_this<InAppUpdateLoadable> {
public:
    explicit InAppUpdateLoadable(std::shared_ptr<InAppUpdate::IPlatform> platform) : platform_(std::move(platform)) {}

    std::string identifier() const override { return "Update application version"; }
    bool isDone() const override { return !isUpdateInProgress(); }
    float progress() const override;
    std::string GetProgressBytesString() const override;
    engine::Routine GetEnumerator() override;
    void Dispose() override;

    bool isUpdateInProgress() const { return isUpdateInProgress_.load(std::memory_order_acquire); }
    std::int64_t totalBytes() const;
    /// Ends the check: there is no update, or it could not be made.
    void finish();
    void OnBeginLoadUpdate(std::int64_t totalBytes);
    /// Progress 0 while the size of the update is not known.
    void OnLoadProgressChanged(std::int64_t loadedBytes);

private:
    std::atomic<bool> isUpdateInProgress_{true};
    mutable std::mutex lock_; ///< Over the three below, which the plug-in writes.
    std::int64_t totalBytes_ = 0;
    std::string progressString_ = "...";
    float progress_ = 0;
    std::shared_ptr<InAppUpdate::IPlatform> platform_;
};

} // namespace qtx
