/*
 * Gives out remote values through one service, which is created with the engine system that holds
 * it. Each getter goes through valueOr(), which turns a failure into the caller's default or lets
 * it through. The update itself is the service's work as a loadable: UpdateWhileSceneLoading()
 * hands it to the scene loader, while Update() only waits for its event.
 */
#include "framework/online/remote_config.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/device.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

namespace {

using IService = RemoteConfig::IService;

// Done from the start, so Update() calls back at once. The getters throw instead of returning an
// empty value, which is what makes valueOr() choose the caller's default.
class InvalidService final : public IService {
public:
    std::string identifier() const override { return "RemoteConfig update"; }
    bool isDone() const override { return true; }
    float progress() const override { return 1; }
    Routine GetEnumerator() override { co_return; }

    std::string GetString(std::string_view key) const override { throw notFound(key); }
    int GetInt(std::string_view key) const override { throw notFound(key); }
    bool GetBool(std::string_view key) const override { throw notFound(key); }
    RemoteConfig::Dictionary GetDictionary(std::string_view key) const override { throw notFound(key); }

private:
    static std::out_of_range notFound(std::string_view key) {
        return std::out_of_range(fmt::format("There is no remote value \"{}\"", key));
    }
};

// Never returns null, so the callers use the result unchecked. Off mobile the factory is not even
// asked; on mobile a null factory and a null result both end in the logged error.
std::shared_ptr<IService> createService() {
    if (Device::info().isMobile()) {
        if (const auto service = RemoteConfig::makeService ? RemoteConfig::makeService() : nullptr)
            return service;
        Log::error("The remote configuration module is missing");
    }
    return std::make_shared<InvalidService>();
}

// The choice is made once for each holder: setting makeService afterwards does not change its
// service.
struct ServiceHolder : System {
    std::shared_ptr<IService> service = createService();
};

const std::shared_ptr<IService>& service() {
    return engineSystem<ServiceHolder>().service;
}

// Takes the getter as a member pointer, so one body serves the four types. If "lives" is missing,
// GetInt("lives", 3) gives 3, and with throws the original exception goes on. As service() is
// called inside the try, a failure to create it is covered as well.
template <class T>
T valueOr(T (IService::*get)(std::string_view) const, std::string_view key, T fallback, bool throws) {
    try {
        return (*service().*get)(key);
    } catch (...) {
        if (throws)
            throw;
        return fallback;
    }
}

} // namespace

bool RemoteConfig::IsUpdated() {
    // Asks for the holder first, so the answer is false while there is none.
    return findEngineSystem<ServiceHolder>() && service()->isDone();
}

void RemoteConfig::Update(const Delegate<>& callback) {
    if (service()->isDone())
        callback();
    else
        service()->OnUpdated.add(callback);
}

void RemoteConfig::UpdateWhileSceneLoading() {
    SceneLoaderBase::AddLoadable(service());
}

std::string RemoteConfig::GetString(std::string_view key, std::string defaultValue, bool throws) {
    return valueOr(&IService::GetString, key, std::move(defaultValue), throws);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue, bool throws) {
    return valueOr(&IService::GetInt, key, defaultValue, throws);
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue, bool throws) {
    return valueOr(&IService::GetBool, key, defaultValue, throws);
}

RemoteConfig::Dictionary RemoteConfig::GetDictionary(std::string_view key, Dictionary defaultValue, bool throws) {
    return valueOr(&IService::GetDictionary, key, std::move(defaultValue), throws);
}

} // namespace qtx
