/*
 * Fills text lines, and times the speed notice's leaving by the unscaled clock, which slow motion
 * does not stretch.
 */
#include "game/hud/views/panel_views.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/text/text.hpp"

namespace game {

void HudTextView::SetText(std::string_view content) {
    _text->setText(content);
}

void NeedMoreSpeedView::onUpdate() {
    shownFor_ += engine::Time::unscaledDelta();
    if (shownFor_ >= duration)
        Hide();
}

} // namespace game
