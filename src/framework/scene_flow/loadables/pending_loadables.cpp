#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/math/scalar.hpp"
#include "framework/dialogs/service_message.hpp"
#include "framework/localization/languages.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

namespace {

using LoadablePtr = std::shared_ptr<ILoadable>;

struct PendingLoadables : System {
    std::vector<LoadablePtr> loaddable_list; ///< In the order they came; one may be there twice.
};

std::vector<LoadablePtr>& pending() {
    return engineSystem<PendingLoadables>().loaddable_list;
}

/// Steps a routine by hand, unless it rests at a condition that does not hold yet. False once it has ended.
bool advance(Routine& work) {
    if (work.isDone())
        return false;
    const Wait& wait = work.wait();
    return (wait.kind == Wait::Kind::Condition && !wait.condition()) || work.step();
}

/// One transition's run through the pending loadables, which may add and remove loadables as they go.
class LoadResources {
public:
    /// Also takes the message down when the transition is stopped halfway.
    ~LoadResources() { HandleMessage({}); }

    Routine run() {
        flowLog::info("Load resources for scene count: " + std::to_string(pending().size()));
        while (const LoadablePtr loadable = takeNext())
            co_await HandleLoadable(loadable);
        pending().clear();
        flowLog::info("Load resources for scene done!");
    }

private:
    LoadablePtr takeNext() {
        for (std::size_t i = 0; i < pending().size(); ++i) {
            const LoadablePtr loadable = pending()[i];
            if (!loadable->isDone() && !abandoned_.contains(loadable)) {
                done_percent = i * share();
                return loadable;
            }
        }
        return nullptr;
    }

    Routine HandleLoadable(LoadablePtr loadable) {
        flowLog::info("Load resources for scene: " + loadable->identifier());
        try {
            Routine work = loadable->GetEnumerator();
            while (advance(work)) {
                UpdateLoadPercent(loadable->progress());
                // A condition is tested here, so that the bar moves meanwhile and its exceptions are the loadable's.
                Wait wait = work.wait().kind == Wait::Kind::Condition ? nextFrame() : work.wait();
                co_await wait;
                HandleMessage(loadable->GetProgressBytesString());
            }
        } catch (...) {
            CatchedException::LogCurrent("Loadable");
            abandoned_.insert(loadable);
        }
        co_await endOfFrame();
    }

    void UpdateLoadPercent(float progress) {
        load_percent = moveTowards(load_percent, done_percent + progress * share(), Time::delta());
        SceneLoaderBase::ChangeLoadProgress(load_percent);
    }

    void HandleMessage(const std::string& text) {
        if (text.empty()) {
            if (std::exchange(service_mes, nullptr))
                ServiceMessage::Hide(0);
            return;
        }
        if (!service_mes)
            service_mes =
                ServiceMessage::Show(loading_message, 0).SetPosition(Anchor::Bottom).SetAlligment(Anchor::TopRight);
        service_mes->SetMessage(text + loading_message);
    }

    /// Of the whole progress, for one loadable.
    static float share() { return 1.f / std::max<std::size_t>(pending().size(), 1); }

    const std::string loading_message = Languages::GetLanguage() == Languages::Language::Russian
                                            ? " Пожалуйста, подождите, скачивается обновление."
                                            : " Please wait, the update is downloading.";
    Ref<ServiceMessage> service_mes;  ///< While it is shown.
    float done_percent = 0;           ///< Where the present loadable's share begins.
    float load_percent = 0;           ///< What is shown; it moves by at most 1 in a game second.
    std::set<LoadablePtr> abandoned_; ///< They threw, so they will never be done.
};

} // namespace

const std::vector<LoadablePtr>& SceneLoaderBase::pendingLoadables() {
    return pending();
}

void SceneLoaderBase::AddLoadable(LoadablePtr loadable) {
    if (loadable && !loadable->isDone())
        pending().push_back(std::move(loadable));
}

void SceneLoaderBase::RemoveLoadable(const LoadablePtr& loadable) {
    if (loadable && !loadable->isDone())
        RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(std::string_view identifier) {
    if (identifier.empty())
        return;
    for (const LoadablePtr& loadable : std::vector(pending())) {
        if (loadable->identifier() == identifier && std::erase(pending(), loadable) > 0)
            tryLogged("Loadable", [&] { loadable->Dispose(); });
    }
}

bool SceneLoaderBase::IsResourcesAreWaiting() {
    if (std::ranges::all_of(pending(), &ILoadable::isDone))
        pending().clear();
    return !pending().empty();
}

Routine SceneLoaderBase::LoadResourcesAction() {
    if (IsResourcesAreWaiting()) {
        LoadResources runner;
        co_await runner.run();
    } else {
        flowLog::info("Not found waiting respurces for target scene");
        co_await nextFrame();
    }
}

} // namespace qtx
