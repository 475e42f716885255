/*
 * Shows one car's slots in the showcase, the default look first and the saved variants after it,
 * and leads from there to the paint scene. Opening a car rebuilds the row of tiles from a prefab,
 * and each tile is given its slot number and view state. Tile presses go back to the showcase
 * singleton, which highlights the tile and stores the slot in the session. The session's car and
 * slot are what the paint scene is opened with, while CarAnalytics gathers the price, type and
 * name marks along the way.
 */
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/services/car_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/scene_loader_service.hpp"

#include <fmt/format.h>

namespace game {
namespace {

using namespace engine;

constexpr int previewSide = 512;                          // Texels each way that a stored preview is asked for at.
constexpr std::array<int, 2> carsWithoutVariants{77, 78}; // They show only the car as it comes.

GameContext& context() {
    return *GameContext::Instance;
}

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

/// The analytics mark of a press on a slot, with the car that it is for.
void markCustom(const char* type) {
    CarAnalytics::SetCustomType(type);
    const CarData* car = context().CarsData->findCarData(context().SessionData.CurCar);
    CarAnalytics::SetName(car ? car->GetCarNameForAnalytics() : std::string());
}

} // namespace

void CarPresetView::onCreate() {
    using enum CarPresetState;
    _viewStateMachine = {
        {DefaultCar, [this] { show(_carView, true); }, [this] { show(_carView, false); }},
        {ModifiedCar,
         [this] {
             show(_emptyView, true);
             show(_customizeSlot, true);
         },
         [this] {
             show(_emptyView, false);
             show(_customizeSlot, false);
         }},
    };
    // Shared by both car buttons: the slot is chosen first, then the given analytics mark is set.
    // The slot number is read at the press, so it may be assigned by Initialize after these
    // handlers are attached. Without a showcase the press does nothing.
    const auto choose = [this](void (*mark)()) {
        if (showcaseStats* showcase = showcaseStats::instance.get()) {
            showcase->clickSlot(_slotID);
            mark();
        }
    };
    if (_carButton)
        _carButton->clicked.add(this, [choose] { choose(&showcaseStats::OnDefaultCustomClicked); });
    if (_customizedCarButton)
        _customizedCarButton->clicked.add(this, [choose] { choose(&showcaseStats::OnOldCustomClicked); });
    if (_customizeButton)
        _customizeButton->clicked.add(this, [this] {
            if (showcaseStats* showcase = showcaseStats::instance.get()) {
                showcase->clickSlot(_slotID);
                showcase->clickOpenPreCustomizationSlot();
            }
        });
}

void CarPresetView::Initialize(int slotID, std::shared_ptr<Sprite> carSprite, std::shared_ptr<Texture> carTexture,
                               const std::string& carNameText) {
    _slotID = slotID;
    if (_carImage)
        _carImage->setSprite(std::move(carSprite));
    for (const Ref<Text>& label : _carNameTexts)
        if (label)
            label->setText(carNameText);
    if (_carRawImage)
        _carRawImage->setTexture(std::move(carTexture));
}

void CarPresetView::EnterSelectedState(bool isSelected) {
    for (const Ref<SpriteImage>& box : _carNameBoxes)
        if (box)
            box->setColor(isSelected ? _selectedColor : _unSelectedColor);
}

void CreateNewCarVariant::onStart() {
    if (_button)
        _button->clicked.add(this, [] {
            if (showcaseStats* showcase = showcaseStats::instance.get())
                showcase->clickOpenPreCustomization();
        });
}

void showcaseStats::openSingleCar() {
    const CarData* car = _carsData->findCarData(curCar);
    if (!car)
        return;
    // A price already filled with something other than free is kept, so the mark of a rewarded car
    // survives. An empty price, as closeSingleCar may leave it, is worked out again from the lock.
    if (!CarAnalytics::IsPriceFilled() || CarAnalytics::IsPriceFree())
        CarAnalytics::SetPriceType(isUnlocked(*car) ? CarAnalytics::FREE_PRICE : CarAnalytics::REWARDED_PRICE);

    _carPresetView.clear();
    show(allCarUI, false);
    show(singleCarUI, true);
    // Works on a copy of the child list, so destroying tiles cannot disturb the loop. The
    // references to the old tiles were cleared above.
    const std::vector<Transform*> old = singleCarHolder->children();
    for (Transform* tile : old)
        tile->object().destroy();

    // Slots are indexed by car ID, so car 12 needs at least 13 entries; otherwise the checked
    // access below would throw.
    _slotsConfigData->EnsureSlotsCapacity(car->ID + 1);
    // The stored number counts variants, and one is added for the default car: 2 variants give n =
    // 3, with tiles for slots 0, 1 and 2.
    const int n = _slotsConfigData->slots.at(car->ID) + 1;
    const std::string name = fmt::format("{} {} '{}", nameOf(car->CarBrand), car->name, car->year);
    for (int slot = 0; slot < n; ++slot) {
        Object& tile = Resources::prefab(presetTilePath).instantiate(singleCarHolder.get());
        CarPresetView& view = tile.require<CarPresetView>();
        _carPresetView.push_back(view);
        if (slot == 0) {
            view.Initialize(0, car->PreviewSprite, nullptr, name);
            view.EnterViewState(CarPresetView::CarPresetState::DefaultCar);
        } else {
            const auto picture =
                loadPreview(TextureSaver::previewKey(context().SessionData.CurCar, slot), previewSide, previewSide);
            view.Initialize(slot, car->PreviewSprite, picture, name);
            view.EnterViewState(CarPresetView::CarPresetState::ModifiedCar);
        }
        // For these cars the loop ends after the default tile, so neither variant tiles nor the
        // tile for a new variant appear.
        if (std::ranges::count(carsWithoutVariants, car->ID)) {
            clickSlot(0);
            return;
        }
    }
    // Slots count from 0, so the number of tiles is also the index of the next new slot: with
    // slots 0 to 2 taken, it is 3.
    slotsCountForThisCar = n;
    Resources::prefab(newVariantTilePath).instantiate(singleCarHolder.get());
    clickSlot(0);
}

void showcaseStats::closeSingleCar() {
    show(allCarUI, true);
    show(singleCarUI, false);
    CarAnalytics::ClearData();
}

void showcaseStats::clickSlot(int n) {
    for (const Ref<CarPresetView>& tile : _carPresetView)
        if (tile)
            tile->EnterSelectedState(false);
    // A number without a tile highlights nothing, yet it is still stored as the session's slot.
    if (n >= 0 && n < std::ssize(_carPresetView) && _carPresetView[n])
        _carPresetView[n]->EnterSelectedState(true);
    context().SessionData.CurCarSlot = n;
}

void showcaseStats::clickOpenPreCustomization() {
    show(customizationAsk, true);
}

void showcaseStats::clickOpenPreCustomizationSlot() {
    show(customizationSlotAsk, true);
}

void showcaseStats::OnDefaultCustomClicked() {
    markCustom(CarAnalytics::DEFAULT_CUSTOM);
}

void showcaseStats::OnOldCustomClicked() {
    markCustom(CarAnalytics::OLD_CUSTOM);
}

void showcaseStats::OnNewCustomClicked() {
    markCustom(CarAnalytics::NEW_CUSTOM);
}

void showcaseStats::openCustomization() {
    OnNewCustomClicked();
    SessionData& session = context().SessionData;
    session.LastLevel = Scene::active().name();
    // When the question about an existing slot is open, clickSlot has already stored the slot to
    // repaint. Otherwise the paint goes to a new slot after the last one.
    if (!customizationSlotAsk || !customizationSlotAsk->isActive())
        session.CurCarSlot = slotsCountForThisCar;
    LoadingScreen::ShowLoadScreen(true);
    if (gameplayManager::instance)
        gameplayManager::instance->OpenCustomizationHadle();
    context().SceneLoaderService->LoadSceneAsync(paintManager::sceneName);
}

std::shared_ptr<Texture> showcaseStats::loadPreview(const std::string& key, int width, int height) {
    return TextureSaver::LoadRenderTextureFromPreferences(key, width, height);
}

} // namespace game
