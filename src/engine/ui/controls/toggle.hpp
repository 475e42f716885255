#pragma once

#include "engine/ui/controls/control.hpp"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    bool allowsNone = false; ///< Whether the one that is on may be switched off.

    /// The one that is on, or null.
    Toggle* current() const;
    void switchAllOff();

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Control, public ClickHandler {
public:
    Event<bool> changed;
    Event<bool> shown;      ///< For its looks: raised by silent changes too, ahead of `changed`.
    Ref<Graphic> checkmark; ///< Seen only while it is on.

    bool isOn() const { return on_; }
    void setOn(bool on) { set(on, true); }
    void setOnSilently(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

private:
    friend class ToggleGroup;

    void onEnable() override;
    void onStart() override;
    void onPointerClick(const PointerEvent& event) override;

    void set(bool on, bool notify);
    void force(bool on, bool notify);
    void switchOthersOff(bool notify);
    void showCheckmark(float fadeTime);

    bool on_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
