#pragma once

#include "engine/core/routine.hpp"

#include <string>

namespace qtx {

/// Work that a scene transition sees through while the screen is covered, before the next scene loads. Loadables are
/// shared: make them with `std::make_shared`.
class ILoadable {
public:
    virtual ~ILoadable() = default;

    /// What it is found and removed by; may be empty.
    virtual std::string identifier() const { return {}; }
    virtual bool isDone() const = 0;
    /// 0..1.
    virtual float progress() const = 0;
    /// Such as "1.5/3 Mb"; empty if there is nothing to tell the player.
    virtual std::string GetProgressBytesString() const { return {}; }
    /// The work. Whoever runs it keeps the loadable alive meanwhile.
    virtual engine::Routine GetEnumerator() = 0;
    /// It has been taken off the pending list before it was done.
    virtual void Dispose() {}
};

} // namespace qtx
