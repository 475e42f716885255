#include "game/hud/views/panel_views.hpp"

#include "engine/ui/text/text.hpp"

namespace game {

void HudTextView::SetText(std::string_view content) {
    _text->setText(content);
}

} // namespace game
