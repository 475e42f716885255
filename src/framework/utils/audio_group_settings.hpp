/*
 * Holds the options of an audio group with their defaults and turns a group's index into a name.
 */
#pragma once

#include <string>

namespace qtx {

struct AudioGroupSettings {
    // The indices of the standard groups.
    static constexpr int FX = 0;
    static constexpr int VOICE = 1;
    static constexpr int MUSIC = 2;

    bool isMusicLike = false;
    bool isSoloGroup = false;
    float volume_multiplier = 1;

    static std::string GetDefaultNameGroup(int index) {
        constexpr const char* names[] = {"FX", "VOICE", "MUSIC"};
        // The names must stay in the order of the constants: 2 gives "MUSIC", 3 gives "Id 3".
        return index >= FX && index <= MUSIC ? names[index] : "Id " + std::to_string(index);
    }
};

} // namespace qtx
