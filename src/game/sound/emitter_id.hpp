/*
 * Numbers the scene's sounds from 0 and turns a number back into its text. The enum's order is the
 * contract: the count comes from its last entry and the name table is indexed by value, so all
 * three must change together.
 */
#pragma once

#include <string_view>

namespace game {

/// The sounds of a scene.
enum class FmodEmitterId {
    Engine,
    Transmission,
    Skid,
    Dirt,
    Water,
    Turbo,
    Blow, ///< A backfire.
    Limiter,
    TurboFlutter,
    Crash,
    CrashFast,
    CrashSlow,
    CrashSuspension,
    CrashSmash,
    Suspension,
    SuspensionTire,
    TireSpeed, ///< Road and wind noise.
    Rain,
    Thunder,
    Siren,
    CoDriver,
    Gnome,
    MenuClick,
    Mud,
    BotExplode,
    Finish,
    Glass,
    Photo,
    TankShoot,
};

// TankShoot is 28, so this gives 29. An entry added after it would not be counted.
inline constexpr int emitterCount = static_cast<int>(FmodEmitterId::TankShoot) + 1;

inline std::string_view emitterName(FmodEmitterId id) {
    // Surplus names fail to compile, but a missing one shifts those after it and leaves the last
    // empty.
    static constexpr std::string_view names[emitterCount] = {
        "Engine",     "Transmission",   "Skid",      "Dirt",       "Water",     "Turbo",           "Blow",
        "Limiter",    "TurboFlutter",   "Crash",     "CrashFast",  "CrashSlow", "CrashSuspension", "CrashSmash",
        "Suspension", "SuspensionTire", "TireSpeed", "Rain",       "Thunder",   "Siren",           "CoDriver",
        "Gnome",      "MenuClick",      "Mud",       "BotExplode", "Finish",    "Glass",           "Photo",
        "TankShoot"};
    return names[static_cast<int>(id)];
}

} // namespace game
