#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/platform/image.hpp"

#include <optional>

namespace engine {
class Graphic;
class Material;
class Mesh;
class MeshFilter;
class RenderTexture;
class Slider;
class Texture;
class Toggle;
} // namespace engine

namespace game {

class QuadPaletteColorPicker;
class paintHolder;
struct CarCustomizationData;

/// The body's two colours and its paint's metal, gloss and shine in the paint shop, and the saving of the slot's
/// pictures and paint.
class BodyCustomization : public engine::Component {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    static constexpr int decalSize = 2048;  ///< Texels of a stored decal layer each way.
    static constexpr int previewSize = 512; ///< Likewise of a stored preview.

    engine::Color pickerColorBody0 = engine::Color::white, pickerColorBody1 = engine::Color::black;
    float metal = 0, gloss = 0.9f, shinesIntensity = 0, shinesVisible = 0.5f;
    bool firstColor = true;       ///< The palette sets the first colour, else the second.
    bool firstBodyPicker = false; ///< The palette's first word, which is only its start-up colour, has come.

    engine::Ref<engine::Graphic> Color0, Color1; ///< Swatches.
    engine::Ref<engine::Toggle> toggleColor0, toggleColor1;
    engine::Ref<QuadPaletteColorPicker> _colorPicker;
    engine::Ref<engine::Slider> sliderMetallic, sliderGlossines, sliderShinesIntensity, sliderShinesVisible;
    MaterialPtr drawMat;      ///< The body's paint while in the shop.
    MaterialPtr renderTexMat; ///< Its main texture is the decal layer's starting picture.
    TexturePtr renderText;    ///< The decal layer.
    std::shared_ptr<engine::RenderTexture> renderTextPreview;
    TexturePtr clearTexture; ///< A blank decal layer.
    engine::Ref<engine::Object> originalBtn;
    engine::Ref<engine::MeshFilter> decalCollider; ///< Takes the combined paint, with its mesh collider.
    bool _isGarage = false;                        ///< Without the editing controls.

    int nCar = 0;
    CarCustomizationData* carCustomization = nullptr;
    MaterialPtr originalMat;
    TexturePtr originalTexture; ///< The factory's decal layer.
    TexturePtr loadedTexture;   ///< The saved one, if any.

    void getMatData(paintHolder& holder);
    void loadTexture();
    void setTexture(bool loadTexture);
    void changeProperties();
    void setPickerColorBody(engine::Color color);
    void clickFirstColor();
    void clickSecondColor();
    /// Takes the picture for the showcase, which `saveTexture` stores with the rest.
    void savePreview();
    /// Stores the decal layer, and only once it is stored, the preview and the paint: a slot whose decal could not be
    /// read keeps all three as they were, rather than show new colours over the old picture.
    void saveTexture();
    void UpdateCarData(int carID, int carSlot);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;
    void onCombinedMesh(std::shared_ptr<engine::Mesh> mesh);
    void showSwatches();
    int slot() const;

    std::optional<engine::Image> preview_; ///< Taken by `savePreview`, until `saveTexture` stores it.
};

} // namespace game
