/*
 * Gives the game one place to reach its services, the save record and the selected car. The free
 * functions go through Instance, so they need a context that has been created; whatever reads the
 * save also needs a loaded record, or PlayerProgress() throws.
 */
#include "game/state/game_context.hpp"

#include "game/menus/windows/window_manager_service.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/entry_lookup.hpp"
#include "game/state/save/player_progress_service.hpp"

namespace game {

void GameContext::onCreate() {
    Instance = this;
    if (!WindowManagerService)
        WindowManagerService = object().getOrAdd<game::WindowManagerService>();
}

PlayerProgress& GameContext::PlayerProgress() const {
    if (!PlayerProgressService->Progress)
        throw std::logic_error("The save record has not been loaded yet");
    return *PlayerProgressService->Progress;
}

CarCustomizationData& GameContext::GetOrDefaultCarCustomizationData(int carIndex, int savelot) const {
    // Both levels are filled on demand. For car 7 and slot 2 in an empty save, a holder for 7 is
    // appended, then slot 2 inside it; a second call finds both and adds nothing.
    auto& holder = findOrAddEntry(PlayerProgress().CarCustomizationHolder, &CarCustomizationHolder::carIndex, carIndex);
    return findOrAddEntry(holder.CarCustomizations, &CarCustomizationData::carSlot, savelot);
}

const CarData& currentCarData() {
    const GameContext& context = *GameContext::Instance;
    return context.CarsData->GetCarData(context.SessionData.CurCar);
}

std::optional<int> unifiedSpawnCar() {
    const GameContext& context = *GameContext::Instance;
    const CarSpawnSettingsData& spawn = context.PlayerProgress().CarSpawnSettingsData;
    if (!spawn.UnifiedSpawnEnabled || !context.CarsData->findCarData(spawn.DefaultCar))
        return std::nullopt;
    return spawn.DefaultCar;
}

} // namespace game
