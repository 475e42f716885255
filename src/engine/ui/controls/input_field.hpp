#pragma once

#include "engine/ui/controls/control.hpp"

namespace engine {

class Text;

/// One line of text that the player types. Tags in it are never parsed.
class InputField : public Control, public ClickHandler {
public:
    enum class Content { Any, Integer, Decimal, Alphanumeric, Password, Pin };

    Event<const std::string&> changed;
    Event<const std::string&> submitted; ///< By the Enter key, ahead of `editEnded`.
    Event<const std::string&> editEnded; ///< It has lost the keyboard, in whatever way.

    Ref<Text> label;                ///< Shows the text.
    Ref<Graphic> placeholder;       ///< Seen while the text is empty.
    Ref<Graphic> focusMark;         ///< Seen while it has the keyboard.
    Content content = Content::Any; ///< Passwords and PINs are shown as dots.
    int characterLimit = 0;         ///< 0 for none.

    std::string text() const;
    /// Drops what the content kind and the limit do not allow.
    void setText(std::string_view text);
    void setTextSilently(std::string_view text);

    bool isFocused() const { return focused() == this; }
    void focus();
    void unfocus();
    /// The field that has the keyboard, or null. While there is one, keys are letters and not commands.
    static InputField* focused();

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    void onResized() override { viewIsStale_ = true; }
    void onPointerClick(const PointerEvent& event) override;

    void unfocusIfElsewhere(const PointerEvent& event);
    bool accepts(char32_t character) const;
    void insert(std::string_view text);
    void readEditingKeys();
    void showText();
    std::u32string partInView(const std::u32string& all);
    void showCaret();

    std::u32string characters_;
    std::string textAtFocus_; ///< What Escape puts back.
    std::size_t caret_ = 0;
    std::size_t firstShown_ = 0;
    double caretMovedAt_ = 0;
    bool viewIsStale_ = false;
    Ref<Graphic> caretGraphic_;
};

} // namespace engine
