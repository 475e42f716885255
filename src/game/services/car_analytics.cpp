/*
 * Works out the name, price type and paint type of the current car and sends them as one
 * change-of-car event, or logs a warning if one is missing, then clears them.
 */
#include "game/services/car_analytics.hpp"

#include "engine/platform/preferences.hpp"
#include "framework/utils/logger.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

#include <fmt/core.h>

namespace game {

using namespace engine;

void CarAnalytics::SendAnalyticsEvent(bool newCustom) {
    const GameContext& context = *GameContext::Instance;
    const CarData* selected = context.CarsData->findCarData(context.PlayerProgress().SelectedCar);
    const bool hasSavedPaint = Preferences::has(fmt::format("decalPaint{}s0", context.SessionData.CurCar));
    name = selected ? selected->GetCarFullName() : "";
    price_type = GameAnalytics::IsOpenCarByReward ? REWARDED_PRICE : FREE_PRICE;
    // New paint wins over saved paint; for car 4 the saved one is looked up under "decalPaint4s0".
    custom_type = newCustom ? NEW_CUSTOM : hasSavedPaint ? OLD_CUSTOM : DEFAULT_CUSTOM;

    // Price and paint are always filled by now, so only an empty name, as when the car is not
    // found, leads to the warning.
    if (IsReadyToSend())
        GameAnalytics::SendChangeCarEvent(*name, *price_type, *custom_type);
    else
        qtx::Logger::LogWarning(fmt::format("Car analytics are not ready to send. -> Name: {}, Price: {}, Custom: {}",
                                            *name, *price_type, *custom_type),
                                qtx::LogType::ANALYTICS);
    ClearData();
}

void CarAnalytics::ClearData() {
    name = "";
    price_type = "";
    custom_type = "";
    // Reset with the rest, so the next change counts as free unless the flag is set again.
    GameAnalytics::IsOpenCarByReward = false;
}

} // namespace game
