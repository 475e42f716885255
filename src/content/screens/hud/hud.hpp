#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class funStaffManager;
class GameplayUiHolder;
} // namespace game

namespace content {

/// The places of the HUD that is being built. Its bottom corners belong to the driving controls, and its middle and the
/// banner's place stay clear.
///
///     minimap   toolbar ...                     ... readings   dial
///               heading
///     features                    notices                   actions
///     ...
///     steering                     tray                      pedals
///                                  clock
///                                (banner)
///
/// To add something, write a function that builds it in one of these, and list that in hud.cpp.
struct Hud {
    static constexpr float buttonSize = Theme::controlHeight;
    static constexpr engine::Color buttonColor = Theme::hudPanel.withAlpha(0.8f); ///< Small plates need more cover.
    static constexpr float minimapSize = 168;
    static constexpr float dialSize = 208;
    static constexpr engine::Vec2 damagePlanSize{112, 164}; ///< The deepest of the readings.
    /// Units from the top: under the readings as deep as the damage plan makes them, which reach past the middle of a
    /// narrow screen, so that nothing moves when the plan comes and goes.
    static constexpr float noticesDepth = Theme::margin + damagePlanSize.y + Theme::gap;
    /// Units from the top: under the toolbar.
    static constexpr float toolbarDepth = Theme::margin + buttonSize + Theme::small;
    /// Units from the left: right of the minimap.
    static constexpr float toolbarLeft = Theme::margin + minimapSize + Theme::gap;
    /// Units from the bottom: over the banner.
    static constexpr float trayHeight = Theme::bannerSize.y + Theme::small;

    game::GameplayUiHolder& holder;
    Box backdrop; ///< The whole screen, behind everything else.
    Box area;     ///< The safe area, for what finds its own place.
    Box minimap;  ///< A square.
    Box toolbar;  ///< A row that grows to the right.
    /// A point at the toolbar's left end, under which the level's title hangs: in the sky, left of the readings. What
    /// hangs from it is drawn under everything else.
    Box heading;
    Box features; ///< Round buttons, three to a column.
    Box readings; ///< A row that grows to the left.
    Box actions;  ///< A row of round buttons near the right thumb, which grows to the left.
    Box notices;  ///< A column of warnings and offers.
    Box tray;     ///< A column that grows upwards.
    Box clock;    ///< The foot of the tray, for the figures of a race that the horizon must not be hidden behind.
};

/// A round button for the toolbar, the features or the actions.
Widget<engine::Button> hudButton(const Box& place, std::string name, std::string_view icon);

/// The passing messages that HUD controls show.
void registerHudMessages();

/// A score that floats up and goes, such as "+1"; its `scoreAdd` takes the figure.
engine::Prefab scorePrefab();
/// The HUD of every gameplay scene.
engine::Prefab hudPrefab();
/// The column of warnings and passing messages of the scene's HUD. A scene may put figures of its own at its head:
/// what comes up later stacks below them rather than over them.
Box hudNotices(game::GameplayUiHolder& hud);
/// The panel that the HUD's features button opens, as an object of the scene.
game::funStaffManager& addFeaturesPanel();

} // namespace content
