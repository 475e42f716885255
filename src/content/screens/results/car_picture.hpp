#pragma once

#include "engine/core/component.hpp"

namespace engine {
class SpriteImage;
}

namespace content {

/// Shows a car's garage picture. Those are drawn while the main menu is up, so it is fetched each time it shows.
class CarPicture final : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> image;
    int carId = 0;

private:
    void onEnable() override;
};

} // namespace content
