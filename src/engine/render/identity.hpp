#pragma once

#include <memory>

namespace engine {

/// Lets the graphics device keep its own form of an asset for just as long as the asset lives, without the asset
/// knowing of the device. A copied or overwritten asset is a new one.
class Identity {
public:
    Identity() = default;
    Identity(const Identity&) {}
    Identity& operator=(const Identity&) {
        token_.reset();
        return *this;
    }

    /// Main thread only.
    const std::shared_ptr<const void>& token() const {
        if (!token_)
            token_ = std::make_shared<const char>();
        return token_;
    }

private:
    mutable std::shared_ptr<const void> token_;
};

} // namespace engine
