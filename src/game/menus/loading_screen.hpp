#pragma once

#include "engine/core/object.hpp"

namespace game {

/// The one overlay that covers scene loads. It stays up, across any number of them, until somebody hides it.
class LoadingScreen {
public:
    static constexpr const char* prefabPath = "LoadingScreen";

    /// An entry point, after the first scene: builds the overlay, hidden, unless it is there already.
    static void Initialization();
    /// Cheap, and safe to repeat.
    static void ShowLoadScreen(bool flag);
    static bool isShown() { return _loadingScreen && _loadingScreen->isActive(); }

private:
    static inline engine::Ref<engine::Object> _loadingScreen;
};

} // namespace game
