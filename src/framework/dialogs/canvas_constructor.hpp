#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/text/font.hpp"

namespace engine {
class Button;
class InputField;
class SpriteImage;
class Text;
class Toggle;
} // namespace engine

namespace qtx {

/// Builds canvases and plain grey controls from code, for screens that must work without any content.
///
/// An `anchor` is (min x, min y, max x, max y); a `rect` is the anchored position and then the size offset.
class CanvasConstructor {
public:
    using RectTransform = engine::RectTransform;

    /// The looks of a built toggle: a green flag on the left when it is on, a red one on the right when off.
    class ChangeToggle : public engine::Component {
    public:
        engine::Ref<engine::SpriteImage> background; ///< The flag.
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Toggle> toggle;
        engine::Event<ChangeToggle&, bool> OnChangeEvent;

        void OnChange(bool isOn);
    };

    struct RectView {
        RectTransform& content;
        RectTransform& viewTran;
    };

    static constexpr engine::Typeface defaultFont = engine::Typeface::Regular;

    engine::Ref<engine::Object> baseObject; ///< Fills its parent, and outlives this.
    engine::Ref<RectTransform> baseTran;

    /// On the service canvas.
    explicit CanvasConstructor(std::string nameObj);
    CanvasConstructor(std::string nameObj, RectTransform& canvasRect);

    /// A new root object with a canvas that scales with the screen.
    static engine::Canvas& CreateCanvas(std::string nameObj, engine::Canvas::Space renderMode);
    static RectTransform& CreateCanvas(std::string nameObj, engine::Canvas::Space renderMode, int sortingOrder);
    /// An overlay beneath the game's own.
    static RectTransform& CreateSimpleCanvas();

    static RectTransform& AddObject(std::string name, RectTransform& parent);
    static RectTransform& AddObject(std::string name, RectTransform& parent, engine::Vec4 anchor, engine::Vec4 rect,
                                    float pivotX, float pivotY);

    static RectTransform& AddHorizontal(RectTransform& parent);
    /// Across the parent, `positionY` below its top.
    static RectTransform& AddHorizontal(RectTransform& parent, float height, float positionY);
    static RectTransform& AddVertical(RectTransform& parent);

    /// Black, centred, and as large as fits.
    static engine::Text& AddText(RectTransform& parent, engine::Vec4 anchor, engine::Vec4 rect, float pivotX,
                                 float pivotY);
    static engine::Text& AddText(RectTransform& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax, float height);
    /// Across the parent, `positionY` below its top.
    static engine::Text& AddText(std::string_view label, RectTransform& parent, float height, float positionY);

    static engine::Button& AddButton(RectTransform& parent, std::string_view label, engine::Delegate<> onClick);
    /// `onChange` is not called for the first state.
    static engine::Toggle& AddToggle(RectTransform& parent, std::string_view label, bool isOn,
                                     engine::Delegate<ChangeToggle&, bool> onChange);
    /// Scrolls up and down.
    static RectView AddRectView(RectTransform& parent, float contentHeight);
    static engine::InputField& AddInputField(RectTransform& parent);
};

} // namespace qtx
