#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Renderer;
class Text;
} // namespace engine

namespace game {

class clickEngine final : public engine::Component {
public:
    bool toogle = true; ///< The button takes the engine to be running.

    void click();
};

class clickPause final : public engine::Component {
public:
    void click();
};

class droneBtn final : public engine::Component {
public:
    void click();
};

class overlayCinematic final : public engine::Component {
public:
    engine::Ref<engine::Renderer> overlay;

    void show();
    void hide();
};

/// A floating score.
class scoreAdd final : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void SetValue(std::string value);
    void destroy() { object().destroy(); }
};

} // namespace game
