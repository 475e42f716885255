#pragma once

#include "engine/core/runtime_scoped.hpp"

#include <string>

namespace game {

/// Gathers what is known of a change of car, and reports it once the car is driven.
class CarAnalytics {
public:
    static constexpr const char* FREE_PRICE = "free";
    static constexpr const char* REWARDED_PRICE = "reward";
    static constexpr const char* DEFAULT_CUSTOM = "default";
    static constexpr const char* OLD_CUSTOM = "old_custom";
    static constexpr const char* NEW_CUSTOM = "new_custom";

    // The pending change of this run of the game; each is empty until it is known.
    static inline engine::PerRun<std::string> name;
    static inline engine::PerRun<std::string> price_type;
    static inline engine::PerRun<std::string> custom_type;

    static void SetName(std::string value) { name = std::move(value); }
    static void SetPriceType(std::string value) { price_type = std::move(value); }
    static void SetCustomType(std::string value) { custom_type = std::move(value); }

    static bool IsReadyToSend() { return !IsEmpty(); }
    /// Any of the three is.
    static bool IsEmpty() { return name->empty() || price_type->empty() || custom_type->empty(); }
    static bool IsPriceFilled() { return !price_type->empty(); }
    static bool IsPriceFree() { return *price_type == FREE_PRICE; }

    /// Reports the saved `SelectedCar` with the paint of the session's `CurCar`: set both first. It works out all three
    /// fields afresh, and leaves them empty.
    static void SendAnalyticsEvent(bool newCustom);
    static void ClearData();
};

} // namespace game
