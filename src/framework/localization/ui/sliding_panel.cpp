#include "framework/localization/ui/sliding_panel.hpp"

#include "engine/ui/controls/scroll_view.hpp"
#include "framework/localization/languages.hpp"
#include "framework/localization/ui/lang_toggle.hpp"
#include "framework/scene_flow/do_smooth_instruction.hpp"
#include "framework/services/next_frame_call.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

void SlidingPanel::onCreate() {
    Slider = object().require<RectTransform>();
    if (!scroller)
        scroller = object().getInChildren<ScrollView>();
}

void SlidingPanel::Init() {
    if (scroller) {
        const std::vector<LangToggle*> toggles = scroller->content->object().getAllInChildren<LangToggle>();
        children.assign(toggles.begin(), toggles.end());
    } else {
        QTXDebugExtensions::Warning(QTXDebug::Localization, "SlidingPanel have no ScrollRect in childrens");
    }
    if (Rotator)
        Rotator->setLocalEuler(Vec3(0));
    sliderShown = !default_hidden;
    if (default_hidden)
        transform().setLocalPosition(GetSlidingTarget(false, *Slider));
}

void SlidingPanel::ShowMenu() {
    stopAllRoutines();
    sliderShown = !sliderShown;
    if (sliderShown && scroller)
        scrollToCurrentLanguage();
    if (Rotator) {
        const auto turnTo = [this](float degrees) { Rotator->setLocalEuler({0, 0, degrees}); };
        startRoutine(
            DoSmoothInstruction(Rotator->localEuler().z, sliderShown ? 180 : 0, sliderDeuration, turnTo).run());
    }
    startRoutine(DoSmoothInstruction(transform().localPosition(), GetSlidingTarget(sliderShown, *Slider),
                                     sliderDeuration, {&transform(), &Transform::setLocalPosition})
                     .run());
}

void SlidingPanel::scrollToCurrentLanguage() {
    const auto current = std::ranges::find_if(
        children, [](const Ref<LangToggle>& toggle) { return toggle && toggle->lang == Languages::GetLanguage(); });
    if (current != children.end())
        NextFrameCall::Add({this, [this, pos = GetScrollPos(current - children.begin())] { ScrollToActive(pos); }});
}

Vec3 SlidingPanel::GetSlidingTarget(bool show, const RectTransform& rect) const {
    return show ? Vec3(rect.size() * slide_direction, 0) : Vec3(0);
}

float SlidingPanel::GetScrollPos(int index) const {
    return children.size() < 2 ? 1 : static_cast<float>(index) / (children.size() - 1);
}

void SlidingPanel::ScrollToActive(float pos) {
    if (scroller->vertical)
        scroller->setVerticalPosition(1 - pos);
    if (scroller->horizontal)
        scroller->setHorizontalPosition(pos);
}

} // namespace qtx
