#pragma once

#include "engine/core/scene.hpp"

namespace game {

/// Changes scenes behind the loading screen, one at a time.
class SceneLoaderService : public engine::Component {
public:
    // Before the next frame, without the loading screen.
    void LoadScene(std::string_view sceneName);
    void LoadScene(int buildIndex);

    /// Dropped while another load is running. Then, and for an unknown scene, `onCompleted` is never called.
    void LoadSceneAsync(std::string sceneName, engine::Delegate<> onCompleted = {});
    void LoadSceneAsync(std::string sceneName, engine::LoadMode loadSceneMode, engine::Delegate<> onCompleted = {});
    bool isLoading() const { return _isSceneLoading; }

    void UnloadSceneAsync(std::string sceneName, engine::Delegate<> onCompleted = {});

private:
    engine::Routine load(std::string sceneName, engine::LoadMode mode, engine::Delegate<> onCompleted);
    engine::Routine unload(std::string sceneName, engine::Delegate<> onCompleted);
    void setLoading(bool loading);

    bool _isSceneLoading = false;
};

} // namespace game
