#pragma once

#include "engine/core/component.hpp"

namespace game {

class sirenFlares;

/// The HUD's switch for a police car's siren.
class sirenButton final : public engine::Component {
public:
    engine::Ref<sirenFlares> siren; ///< None unless the car has one.
};

} // namespace game
