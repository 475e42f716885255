#pragma once

#include "engine/core/prefab.hpp"
#include "engine/ui/controls/control.hpp"

namespace engine {

class Text;

/// Shows one of several options, and opens a list of them all when clicked.
class Dropdown : public Control, public ClickHandler {
public:
    Event<int> changed;

    Ref<Text> caption;
    Prefab listPrefab;         ///< Holds a `ScrollView` whose content lays the items out and fits their height.
    Prefab itemPrefab;         ///< Holds a `Toggle` and a `Text`.
    float maxListHeight = 300; ///< Units.
    float listGap = 4;         ///< Units between the control and its list.

    const std::vector<std::string>& options() const { return options_; }
    /// Keeps the selected index as far as the new options reach, silently.
    void setOptions(std::vector<std::string> options);
    void addOption(std::string option);
    void clearOptions() { setOptions({}); }

    /// The selected index; -1 for none.
    int value() const { return value_; }
    void setValue(int index);
    void setValueSilently(int index);

    bool isOpen() const { return static_cast<bool>(popup_); }
    /// What holds the open list, over the whole canvas; null while it is shut.
    Object* popup() const { return popup_.get(); }
    void open();
    void close();

private:
    void onStart() override;
    void onDisable() override;
    void onPointerClick(const PointerEvent& event) override;

    void showCaption();
    RectTransform& addItem(Object& parent, int index);
    void placeList(RectTransform& list, float height) const;

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Object> popup_;
};

} // namespace engine
