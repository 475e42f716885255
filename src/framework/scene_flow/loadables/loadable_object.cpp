/*
 * Runs a load in the background and lets transitions wait for it. The methods that schedule it put
 * it on the loader's lists, start it through LoadAsync, or both; the work itself happens in
 * GetDefaultLoader, which sets done_ at its end. A transition comes back in by two ways: TryShow
 * moves a listed offer among the pending loadables, and GetEnumerator starts the load if need be
 * and waits for done_.
 */
#include "framework/scene_flow/loadables/loadable_object.hpp"

#include "engine/core/time.hpp"
#include "engine/text/format.hpp"
#include "engine/text/strings.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/services/coroutine_handler.hpp"

#include <cmath>

namespace qtx {

using namespace engine;

namespace {

bool includes(const SceneSet& scenes, const std::string& scene) {
    return scenes.empty() || scenes.contains(scene);
}

// The unsigned type matters: bytes from 0x80 up compare greater than the space and pass, where a
// signed char would make them negative and fail.
bool isUrlCharacter(unsigned char character) {
    return character > ' ' && !contains("\"<>\\^`{|}", std::string(1, static_cast<char>(character)));
}

} // namespace

LoadableObject& LoadableObject::LoadForNextScene() {
    if (done_)
        flowLog::error("LoadableObject already loaded, but you try call LoadForNextScene().");
    else
        SceneLoaderBase::AddLoadable(shared_from_this());
    return *this;
}

LoadableObject& LoadableObject::LoadAsync() {
    if (!done_ && !loadPrepared) {
        loadMode_ = modeLoadAsync;
        CoroutineHandler::Start(GetDefaultLoader(shared_from_this()), false);
    }
    return *this;
}

LoadableObject& LoadableObject::LoadOnZeroScene() {
    if (done_) {
        flowLog::error("LoadableObject already loaded, but you try call LoadOnZeroScene().");
        return *this;
    }
    if (SceneLoaderBase::GetCurrentSceneName() != SceneLoaderBase::zero_scene)
        LoadAsync();
    SceneLoaderBase::AddLoadable(shared_from_this());
    return *this;
}

LoadableObject& LoadableObject::SetNecessaryFor(SceneSet scenes) {
    if (done_)
        return *this;
    // A transition already heading for one of the scenes gets the load directly. An offer listed
    // by an earlier call is then withdrawn, so that TryShow does not queue the load again.
    if (SceneLoaderBase::IsLoadingLevel() && includes(scenes, SceneLoaderBase::GetTargetSceneName())) {
        SceneLoaderBase::AddLoadable(shared_from_this());
        if (dependent_scenes)
            SceneLoaderBase::RemoveOffer(shared_from_this());
    } else if (!dependent_scenes) {
        SceneLoaderBase::AddOffer(shared_from_this());
    }
    // Replaced last, because both branches above test the old value.
    dependent_scenes = std::move(scenes);
    return *this;
}

LoadableObject& LoadableObject::ClearNecessaryAll() {
    if (done_)
        return *this;
    // The lists may be its only owners.
    const auto self = shared_from_this();
    SceneLoaderBase::RemoveOffer(self);
    // If it was pending, this also disposes it, and the Dispose of this class marks it as done.
    SceneLoaderBase::RemoveLoadable(self);
    dependent_scenes.reset();
    return *this;
}

OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
    if (current_scene != target_scene && dependent_scenes && includes(*dependent_scenes, target_scene))
        SceneLoaderBase::AddLoadable(shared_from_this());
    // Skipped even when the load was queued, so that offers of lower priority are still asked.
    return OfferReply::Skipped;
}

Routine LoadableObject::GetEnumerator() {
    // In the background, or a transition that is stopped would leave it half done, and the next waiting for ever.
    LoadAsync();
    // Set after LoadAsync, which may have written its own mode.
    loadMode_ = modeLoadForNextScene;
    return WaitUntilDone(shared_from_this());
}

// The coroutine keeps its own shared pointer, so the object outlives the load even if nobody else
// holds it.
Routine LoadableObject::GetDefaultLoader(std::shared_ptr<LoadableObject> self) {
    self->loadPrepared = true;
    try {
        co_await self->GetInstruction();
    } catch (...) {
        CatchedException::LogCurrent("Loadable");
    }
    self->done_ = true;
}

Routine LoadableObject::WaitUntilDone(std::shared_ptr<const ILoadable> loadable) {
    while (!loadable->isDone())
        co_await nextFrame();
}

bool LoadableObject::IsValidURL() const {
    constexpr std::string_view scheme = "https://";
    const std::string_view url = identifier_;
    return url.size() > scheme.size() && equalsIgnoringCase(url.substr(0, scheme.size()), scheme) &&
           !contains("/?#:", url.substr(scheme.size(), 1)) && std::ranges::all_of(url, isUrlCharacter);
}

std::string LoadableObject::GetProgressBytesString() const {
    if (content_length == 0)
        return {};
    return BytesToString(static_cast<std::int64_t>(double{progress()} * content_length), content_length);
}

std::string LoadableObject::BytesToString(std::int64_t current, std::int64_t total) {
    constexpr std::array units{"b", "Kb", "Mb", "Gb"};
    std::size_t exponent = 0;
    double unit = 1;
    // With a total of 1536 the unit grows once, to 1024, so 512 of 1536 gives "0.5/1.5 Kb". The
    // last unit is kept however large the total is.
    for (; exponent + 1 < units.size() && total >= unit * 1024; ++exponent)
        unit *= 1024;
    const auto inUnits = [unit](std::int64_t bytes) { return std::nearbyint(bytes / unit * 100) / 100; };
    return formatText("{0}/{1} {2}", inUnits(current), inUnits(total), units[exponent]);
}

float LoadableObject::LoadableEnumerator::progress() const {
    constexpr double roundsPerSecond = 0.3;
    // One round takes about 3.3 seconds; at 5 seconds the product is 1.5 and the result 0.5.
    return static_cast<float>(std::fmod(Time::now() * roundsPerSecond, 1));
}

} // namespace qtx
