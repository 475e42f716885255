#pragma once

#include "engine/core/component.hpp"
#include "game/state/save/player_progress.hpp"

namespace engine {
class Scene;
}

namespace game {

/// Owns the save record. It saves by itself when the scene changes, when the game loses focus and when it quits.
class PlayerProgressService : public engine::Component {
public:
    static constexpr std::string_view PREFS_KEY = "PlayerProgress";
    /// A stored text that cannot be read is kept under this key and the first free number from 1.
    static constexpr std::string_view unreadableKeyPrefix = "PlayerProgress.Unreadable";

    std::unique_ptr<PlayerProgress> Progress; ///< Null until `Initialize`.

    /// Loads the record, or makes a fresh one.
    void Initialize();
    /// Writes the whole record to disk: not for each frame. If that fails it is logged, and the old file stays.
    void Save();

private:
    void onCreate() override;
    void onDestroy() override;
    void onFocus(bool focused) override;
    void onQuit() override { Save(); }
    void onSceneChanged(engine::Scene*, engine::Scene&) { Save(); }
};

} // namespace game
