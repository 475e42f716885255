#pragma once

#include "engine/ui/rect_transform.hpp"

namespace engine {

class Camera;

/// The root of a tree of graphics, which are drawn in sibling order. Inside another canvas it is a part that can be
/// switched off or sorted by itself. Disabling it stops drawing and input, not scripts.
class Canvas final : public UiElement {
public:
    enum class Space {
        Overlay, ///< Covers the screen, over every camera.
        World    ///< A flat thing in the scene, read from its -z side; its transform's scale gives metres per unit. No
                 ///< masks.
    };

    Ref<Camera> camera;        ///< What a canvas in the world is touched through; the main camera if empty.
    bool takesPointers = true; ///< False lets touches through everything on it.

    explicit Canvas(Space space = Space::Overlay) : space_(space) {}

    /// A new root object with an overlay canvas.
    static Canvas& create(std::string name, int sortOrder = 0);
    /// Brings sizes and layout up to date now, which otherwise happens once a frame, before drawing.
    static void refreshAll();

    bool isInWorld() const { return space_ == Space::World; }
    bool isRoot() const { return rect().rootCanvas() == this; }

    /// Higher is on top. A nested canvas that was given none is drawn in its place in the tree.
    int sortOrder() const { return sortOrder_.value_or(0); }
    bool hasSortOrder() const { return sortOrder_.has_value(); }
    /// A nested canvas with an order of its own also leaves the masks above it.
    void setSortOrder(std::optional<int> order);

    /// Screen pixels per unit, for an overlay.
    float scaleFactor() const;

    std::optional<Ray> rayThrough(Vec2 screenPoint) const;
    Vec2 worldToScreen(Vec3 point) const;

private:
    friend class CanvasScaler;
    friend class CanvasSystem;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void fitScreen();
    Camera* viewer() const;

    Space space_;
    std::optional<int> sortOrder_;
};

/// Makes the overlay canvas on its object scale with the screen. Without one, a unit is a pixel.
class CanvasScaler final : public UiElement {
public:
    enum class Match {
        Expand,       ///< The canvas is at least the reference size both ways.
        Shrink,       ///< It is at most that size.
        WidthOrHeight ///< By `heightShare`.
    };

    Vec2 referenceSize; ///< The screen, in units, that the canvas was designed for.
    Match match;
    float heightShare = 0; ///< 0 keeps the reference width, 1 the reference height.

    explicit CanvasScaler(Vec2 referenceSize = {800, 600}, Match match = Match::Expand)
        : referenceSize(referenceSize), match(match) {}

    float scaleFor(Vec2 screenSize) const;

private:
    void onEnable() override;
};

/// Fades, locks or lets touches through everything at and below its object. It has no effect while disabled.
class CanvasGroup final : public UiElement {
public:
    bool blocksPointers = true; ///< False lets touches through.

    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool isInteractable() const { return interactable_; }
    void setInteractable(bool interactable);

private:
    void onEnable() override;
    void onDisable() override { onEnable(); }
    void refreshControls();

    float alpha_ = 1;
    bool interactable_ = true;
};

/// Keeps its rectangle, whose parent fills the screen, clear of notches and rounded corners.
class SafeArea final : public UiElement {
private:
    void onEnable() override { onUpdate(); }
    void onUpdate() override;

    Rect shares_;
};

} // namespace engine
