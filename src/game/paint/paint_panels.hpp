#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/text/font.hpp"

#include <array>

namespace engine {
class InputField;
struct Sprite;
class Text;
class TextMesh;
} // namespace engine

namespace game {

class paintHolder;
struct CarCustomizationData;

/// The tabs of the paint shop; `None` commits the stamp being placed.
enum class PaintType { None = 0, Decals = 1, Body = 2, Text = 3, Plate = 4, Rims = 5, Main = 6 };
enum class SubPaintType { None = 0, SelectDecals = 1 };

/// A tab button, or one that opens a panel inside a tab.
class CustomizationButton : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<PaintType> OnClick;
    static inline engine::StaticEvent<PaintType, SubPaintType> OnClickSubPaint;

    PaintType _paintType = PaintType::None;
    SubPaintType _subPaintType = SubPaintType::None;

private:
    void onPointerClick(const engine::PointerEvent& event) override;
};

/// What a tab shows.
struct PaintPanelsHolder {
    PaintType paintType = PaintType::None;
    std::vector<engine::Ref<engine::Object>> paintPanels;
};

/// What a panel inside a tab shows, and what it hides while it is open.
struct SubPaintPanelsHolder {
    PaintType paintType = PaintType::None;
    SubPaintType subPaintType = SubPaintType::None;
    std::vector<engine::Ref<engine::Object>> paintPanels;
    std::vector<engine::Ref<engine::Object>> paintPanelsToDisable;
};

/// Shows the panels of the open tab, and opens and closes the panels inside it.
class PaintUiController : public engine::Component {
public:
    static inline engine::Ref<PaintUiController> _instance;

    std::vector<PaintPanelsHolder> _paintPanelsHolders;
    std::vector<SubPaintPanelsHolder> _subPaintPanelsHolders;
    PaintType _currPaintType = PaintType::None;
    SubPaintType _subPaintType = SubPaintType::None;

    static PaintType GetPaintType();
    static SubPaintType GetSubPaintType();

private:
    void onCreate() override { _instance = this; }
    void onEnable() override;
    void onDisable() override;
    void onClick(PaintType type);
    void onClickSubPaint(PaintType type, SubPaintType sub);
    void onClickDecal(const std::shared_ptr<engine::Sprite>& sprite, int index);
};

/// The words of text stamps with their font, and the car's plate.
class TextManagement : public engine::Component {
public:
    engine::Ref<engine::InputField> inputFieldText;
    engine::Ref<engine::Text> inputText;
    engine::Ref<engine::Text> decalText; ///< What a text stamp's picture shows.
    std::vector<engine::Typeface> fonts;
    std::array<engine::Ref<engine::Text>, 3> fontsBar; ///< Previous, current, next.
    int curFontN = 0;
    engine::Ref<engine::InputField> inputFieldPlate;
    engine::Ref<engine::Text> inputTextPlate;
    engine::Ref<engine::TextMesh> plate; ///< On the car.
    engine::Ref<paintHolder> holderPaint;
    PaintType _paintType = PaintType::None;
    bool _isGarage = false;
    CarCustomizationData* carCustomization = nullptr;

    void loadPlate(paintHolder& holder);
    void savePlate();
    void getMatData();
    void clickNextFontBar();
    void clickPrevFontBar();
    void UpdateCarData(int carID, int carSlot);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onTab(PaintType type) { _paintType = type; }
    void updateFontsBar();
};

} // namespace game
