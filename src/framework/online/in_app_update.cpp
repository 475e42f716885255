/*
 * Runs the store's update check as a loadable. GetEnumerator() starts the platform's check and
 * then waits frame by frame until finish() clears the atomic flag. Reports of the plug-in come in
 * through InAppUpdateAndroid, which passes them on to the loadable, where a mutex guards the
 * numbers that the progress getters read.
 */
#include "framework/online/in_app_update.hpp"

#include "framework/scene_flow/loadables/loadable_object.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

void InAppUpdateAndroid::CheckForUpdates(InAppUpdateLoadable& checked) {
    // Weak because the loadable owns this object through platform_: a shared pointer back would
    // keep both alive. A report that comes after the loadable has gone is dropped.
    loadable = checked.weak_from_this();
    StorePlugins::current().check(std::string(package) + "AppUpdateBridge", shared_from_this());
}

void InAppUpdateAndroid::onSkippedAppUpdate() {
    if (const auto checked = loadable.lock())
        checked->finish();
}

void InAppUpdateAndroid::onBeginLoadAppUpdate(std::int64_t totalBytes) {
    if (const auto checked = loadable.lock())
        checked->OnBeginLoadUpdate(totalBytes);
}

void InAppUpdateAndroid::onLoadProgressAppUpdated(std::int64_t loadedBytes) {
    if (const auto checked = loadable.lock())
        checked->OnLoadProgressChanged(loadedBytes);
}

float InAppUpdateLoadable::progress() const {
    const std::scoped_lock guard(lock_);
    return progress_;
}

std::string InAppUpdateLoadable::GetProgressBytesString() const {
    const std::scoped_lock guard(lock_);
    return progressString_;
}

std::int64_t InAppUpdateLoadable::totalBytes() const {
    const std::scoped_lock guard(lock_);
    return totalBytes_;
}

engine::Routine InAppUpdateLoadable::GetEnumerator() {
    std::shared_ptr<InAppUpdate::IPlatform> checker;
    {
        // Only the copy is made under the lock. The check may report before it returns, and
        // finish() takes the same non-recursive mutex; the copy also keeps the checker alive when
        // finish() drops platform_.
        const std::scoped_lock guard(lock_);
        checker = platform_;
    }
    if (checker) {
        try {
            checker->CheckForUpdates(*this);
        } catch (const std::exception& e) {
            QTXDebugExtensions::Exception(QTXDebug::SceneLoader, "Check app version", e);
            // Without this the loop below would never end.
            finish();
        }
    }
    while (isUpdateInProgress())
        co_await engine::nextFrame();
}

void InAppUpdateLoadable::finish() {
    {
        const std::scoped_lock guard(lock_);
        platform_ = nullptr;
    }
    isUpdateInProgress_.store(false, std::memory_order_release);
}

void InAppUpdateLoadable::Dispose() {
    finish();
}

void InAppUpdateLoadable::OnBeginLoadUpdate(std::int64_t totalBytes) {
    const std::scoped_lock guard(lock_);
    totalBytes_ = totalBytes;
    progress_ = 0;
}

void InAppUpdateLoadable::OnLoadProgressChanged(std::int64_t loadedBytes) {
    const std::scoped_lock guard(lock_);
    // 512 of 2048 bytes give 0.25. An unknown total of 0 gives 0 and avoids the division.
    progress_ = totalBytes_ > 0 ? static_cast<float>(static_cast<double>(loadedBytes) / totalBytes_) : 0;
    progressString_ = LoadableObject::BytesToString(loadedBytes, totalBytes_);
}

} // namespace qtx
