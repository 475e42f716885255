#pragma once

#include "engine/ui/pointer_event.hpp"

namespace engine {
class Text;
}

namespace game {

struct UrlIdContainer {
    std::string Url;
    std::string Id; ///< As in `<link="id">`.
};

/// Opens the address of the link that is clicked in a text. The text must take pointers.
class TMProLink : public engine::Component, public engine::ClickHandler {
public:
    engine::Ref<engine::Text> text;
    std::vector<UrlIdContainer> _urlIdContainers;

private:
    void onPointerClick(const engine::PointerEvent& event) override;
};

} // namespace game
