#pragma once

#include "engine/core/component.hpp"

namespace engine {
class SpriteImage;
}

namespace content {

/// Shows a car's garage picture. Those are drawn one by one while the game may spare the frames, so it follows the
/// car's.
class CarPicture final : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> image;
    int carId = 0;

private:
    void onEnable() override { follow(); }
    void onUpdate() override { follow(); }
    void follow();
};

} // namespace content
