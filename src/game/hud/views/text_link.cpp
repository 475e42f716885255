/*
 * Finds the link id under the click and opens the address of the first entry with that id; an
 * unlisted id does nothing.
 */
#include "game/hud/views/text_link.hpp"

#include "engine/platform/device.hpp"
#include "engine/ui/text/text.hpp"

namespace game {

void TMProLink::onPointerClick(const engine::PointerEvent& event) {
    const std::optional<std::string> id = text->linkAt(event.position);
    if (!id)
        return;
    if (const auto link = std::ranges::find(_urlIdContainers, *id, &UrlIdContainer::Id); link != _urlIdContainers.end())
        engine::Device::openUrl(link->Url);
}

} // namespace game
