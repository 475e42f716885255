#pragma once

#include "engine/text/enum_names.hpp"

#include <array>

namespace qtx {

/// The places of the game. A value stands for the scene of the same name, where there is one.
enum class Scenes {
    None = 0,
    MainMenu = 1,
    RateMeScene = 2,
    NewAdsDemo = 4,
    Utah = 5,
    Gridmap = 6,
    Michigan = 7,
    NewYork = 8,
    Wipeout = 9,
    Rockfall = 10,
    Arena = 11,
};

constexpr auto enumNames(Scenes) {
    using enum Scenes;
    return std::to_array<engine::EnumName<Scenes>>({
        {None, "None"},
        {MainMenu, "MainMenu"},
        {RateMeScene, "RateMeScene"},
        {NewAdsDemo, "NewAdsDemo"},
        {Utah, "Utah"},
        {Gridmap, "Gridmap"},
        {Michigan, "Michigan"},
        {NewYork, "NewYork"},
        {Wipeout, "Wipeout"},
        {Rockfall, "Rockfall"},
        {Arena, "Arena"},
    });
}

} // namespace qtx
