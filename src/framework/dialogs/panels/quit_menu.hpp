#pragma once

#include "engine/core/component.hpp"
#include "engine/input/key.hpp"

namespace qtx {

class WarningPanel;

/// Asks whether to quit when Escape is pressed; Escape again withdraws the question.
class QuitMenu : public engine::Component {
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?"; ///< Where the key is missing.

    /// Closes the question if it is open.
    void ShowQuitDialogue();
    void ShowQuitDialogue(engine::Key key);
    void HideDialogue();

private:
    void onEnable() override;
    void onDisable() override;
    engine::Delegate<engine::Key> keyHandler();

    engine::Ref<WarningPanel> panel;
};

} // namespace qtx
