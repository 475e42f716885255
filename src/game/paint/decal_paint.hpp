#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "game/paint/paint_panels.hpp"

#include <array>

namespace engine {
class Camera;
class Material;
class MeshCollider;
class Slider;
struct Sprite;
class SpriteImage;
class Texture;
} // namespace engine

namespace game {

class OrbitCamera;
class PaintableTexture;
class QuadPaletteColorPicker;
class StampDecal;
class StampHit;
class lookpadCanvas;
class paintHolder;
class rotateUI;

/// A tile of the decal picker, which also serves the showcase's car and slot lists: what a press does depends on its
/// role, and the first role set wins.
class selectDecalClick : public engine::Component {
public:
    static inline engine::StaticEvent<const std::shared_ptr<engine::Sprite>&, int> OnClickDecal;

    bool customizeClick = false; ///< Asks to re-paint the showcase slot of the tile's parent.
    bool slotClick = false;      ///< Chooses the showcase slot of the tile.
    bool decalClick = false;     ///< Chooses its picture for stamps.
    bool gameplaySelect = false; ///< Chooses car `n` in the showcase.
    bool plusClick = false;      ///< Asks for a new variant in the showcase.
    int n = 0;
    std::shared_ptr<engine::Sprite> clickSprite;

    void clickN();
    /// The picture of the tile's first child.
    std::shared_ptr<engine::Sprite> getDecalImage();
};

/// Stamps pictures and words onto the body in the paint shop: a touch on the car places a stamp, the knobs move, turn
/// and size it, and committing paints it into the decal layer. Also undo, clear, the factory's picture, the picture
/// carousel and the camera's approach to the stamp.
class DecalPaint : public engine::Component {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static inline engine::StaticEvent<> OnSelectDecal;
    static constexpr const char* decalStampPath = "paint/decal";
    static constexpr const char* textStampPath = "paint/decalText";
    static constexpr float rayLength = 500;      ///< Metres.
    static constexpr float focusedField = 25;    ///< Degrees, up and down, near a stamp.
    static constexpr float wideDistance = 5.25f; ///< Metres of the orbit outside the stamp tabs.

    std::vector<engine::Ref<StampDecal>> allSprites; ///< Oldest first.
    engine::Ref<engine::Transform> curSprite;        ///< The stamp being placed.
    engine::Ref<StampDecal> curSpriteDecal;          ///< The latest stamp, also once committed.
    engine::Ref<StampHit> curSpriteHit;
    engine::Ref<engine::Transform> curText;
    engine::Ref<StampDecal> curTextDecal;
    bool wasPressedOnCar = false;
    bool nowTargetFocusedDecal = false;
    engine::Vec3 newDecalPosition{0};

    engine::Ref<engine::MeshCollider> combineCollider;
    engine::Ref<engine::Camera> cam;
    engine::Ref<OrbitCamera> orbitCam;
    engine::Ref<lookpadCanvas> lookpad;
    engine::Ref<engine::Transform> targetCam;
    engine::Ref<engine::Slider> zoomSlider;
    float zoomDistance = 3; ///< Metres.
    float mainField = 40;   ///< Degrees, with no stamp in focus.
    float refField = 0;     ///< Of the smoothing of the field of view.
    engine::Vec3 newDecalRef{0};
    float newDecalDamp = 0.5f; ///< Seconds.
    float dampField = 0.5f;    ///< Seconds.

    engine::Ref<rotateUI> decalRotator, decalMover, decalSizer, decalSizerX, decalSizerY;
    engine::Ref<engine::Object> decalRotatorObj, decalMoverObj;
    std::vector<engine::Ref<engine::Object>> decalChangeOthObj;
    engine::Ref<engine::Object> defMoversGroup, xyMoversGroup;

    engine::Ref<engine::Transform> spritesHolder;
    std::array<engine::Ref<engine::SpriteImage>, 3> spritesBar; ///< Previous, current, next.
    int curDecalN = 0;
    SpritePtr curDecalImage;

    engine::Color pickerColorDecals = engine::Color::white, pickerColorText = engine::Color::white;
    engine::Ref<QuadPaletteColorPicker> _decalColorPicker, _textColorPicker;

    engine::Ref<PaintableTexture> paintableTexture;
    MaterialPtr renderMat; ///< Its main texture is the decal layer's starting picture.
    MaterialPtr originalMat;
    TexturePtr originalTexture, clearTexture, preClearTexture;
    bool clickedClear = false, clickedOriginal = false;
    engine::Ref<engine::Object> undoBtn;
    engine::Ref<engine::Text> stampText; ///< What the pictures of text stamps show.
    PaintType _paintType = PaintType::None;
    bool _isGarage = false;

    static SubPaintType _subPaintType() { return PaintUiController::GetSubPaintType(); }

    void getMatData(paintHolder& holder);
    void setCurDecal(const SpritePtr& sprite, int n);
    void clickNextSpriteBar();
    void clickPrevSpriteBar();
    void clickFlipXDecal();
    void clickFlipYDecal();
    void clickChangeXYDecal();
    void clickAsignXYDecal();
    void clickUndo();
    void clickClear();
    void clickOriginal();
    void SetPickerDecalColorDecals(engine::Color color);
    void setPickerColorText(engine::Color color) { pickerColorText = color; }

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTab(PaintType type);

    void raycasting();
    void spritePainting();
    void targetCamChanging();
    void placeAt(engine::Transform& stamp, engine::Vec3 point, engine::Vec3 normal) const;
    void asignNewDecal();
    void setFocus(bool on);
    void addSprite();
    void addText();
    void addStamp(const char* path, bool picture);
    void wipe(const TexturePtr& startPicture, bool& mark, bool& otherMark);
    void settlePending();
    void deleteAllUnusedDecals();
    void showAndPrintAll();
    void removeNewest();
    void updateSpritesBar();
    int tileCount() const;
    SpritePtr tilePicture(int index) const;
};

} // namespace game
