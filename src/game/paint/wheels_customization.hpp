#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

#include <array>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Text;
} // namespace engine

namespace game {

class QuadPaletteColorPicker;
class paintHolder;
struct CarCustomizationData;
struct WheelsTypeData;

/// The tyre type, rim design and rim colour of the car in the paint shop.
class WheelsCustomization : public engine::Component {
public:
    static constexpr int rimCount = 23; ///< Designs.
    static constexpr int tyreCount = 6; ///< Types.

    int rimsN = 0, tyreTypeN = 0;
    engine::Color pickerColorRims = engine::Color::white;
    bool firstRimsPicker = false; ///< The palette's first word, its start-up colour, has come.
    std::shared_ptr<const WheelsTypeData> wType;
    std::vector<std::shared_ptr<engine::Mesh>> rimMeshes, rubberStage;
    std::vector<engine::Ref<engine::MeshFilter>> rimsVisuals, rubbersFilters;
    std::vector<engine::Ref<engine::MeshRenderer>> rubbers;
    std::shared_ptr<engine::Material> rimMat;

    std::vector<std::string> rimName, tireName;       ///< Shown in the carousels.
    std::array<engine::Ref<engine::Text>, 3> rimsBar; ///< Previous, current, next.
    std::array<engine::Ref<engine::Text>, 3> tiresBar;
    /// The rims tab's button, and what stands in its place on a car without rims.
    std::array<engine::Ref<engine::Object>, 2> rimsButton;
    engine::Ref<QuadPaletteColorPicker> _colorPicker;
    bool _isGarage = false;
    int nCar = 0;
    CarCustomizationData* carCustomization = nullptr;
    engine::Ref<paintHolder> holderPaint;

    void getMatData(paintHolder& holder);
    void clickNextRim();
    void clickPrevRim();
    void clickNextTire();
    void clickPrevTire();
    void loadTyresType();
    void setRimsVisuals(int n);
    void SetRimColor();
    void setPickerColorRims(engine::Color color);
    void saveWheels();
    void UpdateCarData(int carID, int carSlot);

private:
    void onCreate() override;
    void onDestroy() override;
    bool hasRims() const;
    void updateCarousels();
};

} // namespace game
