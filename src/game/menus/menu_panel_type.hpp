/*
 * Gives menu buttons and controllers a common key for panels, along with the text name of each
 * value. A new panel needs a line in the enum and a row in the table below.
 */
#pragma once

#include "engine/text/enum_names.hpp"

#include <array>

namespace game {

/// The panels of the menus. Most values only pick which panel object is shown.
enum class MenuPanelType {
    // Selects nothing: menuController has no effects to apply or undo for it. The numbers are
    // written out, so moving a line does not change its value.
    None = 0,
    Media = 1,
    Freeroam = 2,
    Scenario = 3,
    // This type, InterfaceSettings and CameraSettings also drive settings, HUD or time in
    // menuController.
    GraphicsSettings = 4,
    AudioSettings = 5,
    InterfaceSettings = 6,
    Menu = 7,
    CameraSettings = 8,
    Utah = 9,
    Michigan = 10,
    GridMap = 11,
    NewYork = 12,
    MultipleScenario = 13,
    Extreame_Cistern = 14,
    VariantE_Scenario = 15,
    ArenaModeSelection = 16,
    VariantF_Scenario = 17,
    TLE = 18,
    // The places to start on the two maps that came later.
    Rockfall = 19,
    Wipeout = 20,
};

constexpr auto enumNames(MenuPanelType) {
    using enum MenuPanelType;
    // The array's length is deduced from the rows, so there is no count to keep in step.
    return std::to_array<engine::EnumName<MenuPanelType>>({
        {None, "None"},
        {Media, "Media"},
        {Freeroam, "Freeroam"},
        {Scenario, "Scenario"},
        {GraphicsSettings, "GraphicsSettings"},
        {AudioSettings, "AudioSettings"},
        {InterfaceSettings, "InterfaceSettings"},
        {Menu, "Menu"},
        {CameraSettings, "CameraSettings"},
        {Utah, "Utah"},
        {Michigan, "Michigan"},
        {GridMap, "GridMap"},
        {NewYork, "NewYork"},
        {MultipleScenario, "MultipleScenario"},
        {Extreame_Cistern, "Extreame_Cistern"},
        {VariantE_Scenario, "VariantE_Scenario"},
        {ArenaModeSelection, "ArenaModeSelection"},
        {VariantF_Scenario, "VariantF_Scenario"},
        {TLE, "TLE"},
        {Rockfall, "Rockfall"},
        {Wipeout, "Wipeout"},
    });
}

} // namespace game
