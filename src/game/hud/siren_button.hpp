#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Graphic;
}

namespace game {

class sirenFlares;

/// The HUD's switch for a police car's siren. It shows only while the car in play has one.
class sirenButton final : public engine::Component {
public:
    static inline engine::Ref<sirenButton> instance;

    engine::Ref<engine::Graphic> sirenImg;
    engine::Ref<sirenFlares> siren; ///< None unless the car has one.
    engine::Color colorOn;
    engine::Color colorOff;

    void click();
    void hide();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
};

} // namespace game
