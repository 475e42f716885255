#pragma once

#include "engine/ui/rect_transform.hpp"

namespace engine {
class ScrollView;
}

namespace qtx {

class LangToggle;

/// A drawer of language toggles. It is shut at its parent's origin and slides out by its own size, on game time.
class SlidingPanel : public engine::Component {
public:
    bool default_hidden = true;
    engine::Ref<engine::Transform> Rotator;   ///< Optional: an arrow that makes half a turn as it opens.
    engine::Ref<engine::ScrollView> scroller; ///< If empty, the first one below it.
    engine::Vec2 slide_direction{0, -1};      ///< A y of 1 slides up.
    float sliderDeuration = 0.5f;             ///< Game seconds.

    virtual void Init();
    /// Opens or shuts it, from wherever it is.
    void ShowMenu();
    bool isShown() const { return sliderShown; }

    engine::Vec3 GetSlidingTarget(bool show, const engine::RectTransform& rect) const;
    /// 0 for the first toggle, 1 for the last.
    float GetScrollPos(int index) const;
    void ScrollToActive(float pos);

private:
    void onCreate() override;
    void onStart() override { Init(); }
    void scrollToCurrentLanguage();

    engine::Ref<engine::RectTransform> Slider;
    bool sliderShown = false;
    std::vector<engine::Ref<LangToggle>> children;
};

} // namespace qtx
