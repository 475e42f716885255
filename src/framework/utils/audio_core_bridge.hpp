#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qtx {

/// Tells an audio core, if one is linked into the game, whether its sounds follow the time scale. The core is an
/// optional module, found by its types' names when the call comes: the framework builds and runs without it, as this
/// game does, and then the call does nothing.
class AudioCoreBridge {
public:
    static constexpr const char* controllerTypeName = "QTX.Audio.AudioControllerBase, QTX.AudioCore";
    static constexpr const char* containerTypeName = "QTX.Audio.AudioStreamContainer, QTX.AudioCore";
    static constexpr const char* groupsField = "groups";
    static constexpr const char* handleTimeScaleProperty = "HandleTimeScale";

    /// What a module shows of one of its types.
    struct RuntimeType {
        /// Static fields that hold arrays, by name.
        std::map<std::string, std::function<std::vector<std::any>()>, std::less<>> staticArrays;
        /// Writable bool properties of an element, by name.
        std::map<std::string, std::function<void(std::any& element, bool value)>, std::less<>> boolProperties;
    };

    /// How a module makes a type known, for this run of the game, under its full name.
    static void addType(std::string name, RuntimeType type);
    static void removeType(const std::string& name);

    /// Sets `HandleTimeScale` on every audio group of the core. Any failure, the lack of a core among them, is silent.
    static void ChangeHandleTimeScaleForAudio(bool handle);
};

} // namespace qtx
