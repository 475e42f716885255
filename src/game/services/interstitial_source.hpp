#pragma once

#include "engine/text/enum_names.hpp"

#include <array>

namespace game {

/// The occasion for an interstitial. The names are the keys of the trigger rules and go out in analytics events.
enum class InterstitialSource {
    none,
    main_to_map,
    pause_map_change,
    respawn_click,
    auto_respawn,
    car_selection,
    tray,
    finish_mission,
    fail,
    result_screen,
};

constexpr auto enumNames(InterstitialSource) {
    using enum InterstitialSource;
    return std::to_array<engine::EnumName<InterstitialSource>>({
        {none, "none"},
        {main_to_map, "main_to_map"},
        {pause_map_change, "pause_map_change"},
        {respawn_click, "respawn_click"},
        {auto_respawn, "auto_respawn"},
        {car_selection, "car_selection"},
        {tray, "tray"},
        {finish_mission, "finish_mission"},
        {fail, "fail"},
        {result_screen, "result_screen"},
    });
}

} // namespace game
