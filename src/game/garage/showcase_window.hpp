#pragma once

#include "engine/core/component.hpp"

namespace game {

class showcaseReplacer;

/// Opens the in-level showcase over the paused drive, and closes it again, either with a car spawned in place of the
/// one driven or without, when the car driven stays the session's car.
class ShowcaseWindow : public engine::Component {
public:
    static inline engine::Ref<ShowcaseWindow> instance;

    engine::Ref<engine::Object> _showcasePanel; ///< Holds `showcaseStats`; inactive until first opened.
    engine::Ref<showcaseReplacer> _replacer;    ///< Marks the tile of the car on show.

    bool IsOpen() const;
    void Open();
    void Close();
    /// Moves the marker to the tile of the car on show.
    void MarkShownCar();

private:
    void onCreate() override { instance = this; }
    void onEnable() override;
    void onDisable() override;
    void onCarChosen();
    void hidePanel();

    int _drivenCar = 0; ///< The session's car when the showcase opened.
};

} // namespace game
