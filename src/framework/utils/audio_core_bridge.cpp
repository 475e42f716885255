/*
 * Keeps a table of types described by modules and uses it to set one bool property on each element
 * of one static array. Two types are looked up by name, then one member in each, and nothing is
 * set unless all four are found.
 */
#include "framework/utils/audio_core_bridge.hpp"

#include "engine/core/runtime_scoped.hpp"

namespace qtx {
namespace {

using Types = std::map<std::string, AudioCoreBridge::RuntimeType, std::less<>>;

Types& types() {
    static engine::PerRun<Types> known;
    return *known;
}

const AudioCoreBridge::RuntimeType* findType(std::string_view name) {
    const auto found = types().find(name);
    return found == types().end() ? nullptr : &found->second;
}

template <class Map>
const typename Map::mapped_type* findMember(const Map& members, std::string_view name) {
    const auto found = members.find(name);
    return found == members.end() ? nullptr : &found->second;
}

} // namespace

void AudioCoreBridge::addType(std::string name, RuntimeType type) {
    // A second registration under the same name replaces the first.
    types().insert_or_assign(std::move(name), std::move(type));
}

void AudioCoreBridge::removeType(const std::string& name) {
    types().erase(name);
}

void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
    try {
        const RuntimeType* controller = findType(controllerTypeName);
        const RuntimeType* container = findType(containerTypeName);
        if (!controller || !container)
            return;
        const auto* groups = findMember(controller->staticArrays, groupsField);
        const auto* property = findMember(container->boolProperties, handleTimeScaleProperty);
        // A name can be listed with an empty function, whose call would throw, so the pointer and
        // the function are both tested.
        if (!groups || !*groups || !property || !*property)
            return;
        // If a setter throws midway, the groups before it keep the new value.
        for (std::any& group : (*groups)())
            (*property)(group, handle);
    } catch (...) {
        // An audio core that is missing or not as expected changes nothing.
    }
}

} // namespace qtx
