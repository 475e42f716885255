/*
 * Switches the paint shop's panels and copies typed words onto the text stamp and the number
 * plate. Clicks travel as static events: a tab button raises one that both the panel controller
 * and the text component hear, while a button with a sub-type raises another that only the
 * controller takes. The text component remembers the open tab and uses it each frame to choose
 * which input field to copy. The car's record has to be set before a plate is loaded or saved,
 * since both go through that pointer unchecked.
 */
#include "game/paint/paint_panels.hpp"

#include "engine/core/object.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/utils/logger.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

void showAll(const std::vector<Ref<Object>>& objects, bool shown) {
    for (const Ref<Object>& object : objects)
        if (object)
            object->setActive(shown);
}

// C++ keeps the sign of the dividend in a remainder, so the count is added before the second one:
// -1 of 5 gives (-1 + 5) % 5 = 4, and 5 of 5 gives 0. An empty list gives 0 instead of dividing by
// zero.
int wrapped(int value, int count) {
    return count > 0 ? (value % count + count) % count : 0;
}

} // namespace

void CustomizationButton::onPointerClick(const PointerEvent&) {
    // A button raises one event or the other, so opening a panel inside a tab does not count as
    // choosing the tab again.
    if (_subPaintType != SubPaintType::None)
        OnClickSubPaint.raise(_paintType, _subPaintType);
    else
        OnClick.raise(_paintType);
}

PaintType PaintUiController::GetPaintType() {
    return _instance ? _instance->_currPaintType : PaintType::None;
}

SubPaintType PaintUiController::GetSubPaintType() {
    return _instance ? _instance->_subPaintType : SubPaintType::None;
}

// The events are static and outlive the component, so every handler added here is removed again in
// `onDisable`.
void PaintUiController::onEnable() {
    CustomizationButton::OnClick.add(this, &PaintUiController::onClick);
    CustomizationButton::OnClickSubPaint.add(this, &PaintUiController::onClickSubPaint);
    selectDecalClick::OnClickDecal.add(this, &PaintUiController::onClickDecal);
}

void PaintUiController::onDisable() {
    CustomizationButton::OnClick.remove(this, &PaintUiController::onClick);
    CustomizationButton::OnClickSubPaint.remove(this, &PaintUiController::onClickSubPaint);
    selectDecalClick::OnClickDecal.remove(this, &PaintUiController::onClickDecal);
}

void PaintUiController::onClick(PaintType type) {
    // Everything is hidden before the tab's own panels are shown, so a panel listed under several
    // tabs ends up visible. A type without an entry leaves all of them hidden and the current tab
    // as it was.
    for (const PaintPanelsHolder& holder : _paintPanelsHolders)
        showAll(holder.paintPanels, false);
    const auto found = std::ranges::find(_paintPanelsHolders, type, &PaintPanelsHolder::paintType);
    if (found == _paintPanelsHolders.end())
        return;
    _currPaintType = type;
    showAll(found->paintPanels, true);
}

void PaintUiController::onClickSubPaint(PaintType type, SubPaintType sub) {
    // A panel belongs to the tab that is open; a click that names another tab changes nothing.
    if (type != _currPaintType)
        return;
    for (const SubPaintPanelsHolder& holder : _subPaintPanelsHolders)
        showAll(holder.paintPanels, false);
    const auto found = std::ranges::find(_subPaintPanelsHolders, sub, &SubPaintPanelsHolder::subPaintType);
    if (found == _subPaintPanelsHolders.end())
        return;
    // This is a toggle: from `None` a click on `SelectDecals` opens the panel, and the next click
    // sets `None` again, which hides it and brings back the panels it had displaced.
    _subPaintType = _subPaintType != SubPaintType::None ? SubPaintType::None : sub;
    const bool open = _subPaintType != SubPaintType::None;
    showAll(found->paintPanels, open);
    showAll(found->paintPanelsToDisable, !open);
}

void PaintUiController::onClickDecal(const std::shared_ptr<Sprite>&, int) {
    // Choosing a decal goes through the same toggle as the button, so it closes the open selection
    // panel.
    onClickSubPaint(PaintType::Decals, SubPaintType::SelectDecals);
}

void TextManagement::onCreate() {
    const SessionData& session = GameContext::Instance->SessionData;
    UpdateCarData(session.CurCar, session.CurCarSlot);
}

void TextManagement::onEnable() {
    CustomizationButton::OnClick.add(this, &TextManagement::onTab);
}

void TextManagement::onDisable() {
    CustomizationButton::OnClick.remove(this, &TextManagement::onTab);
}

void TextManagement::onStart() {
    if (!_isGarage)
        updateFontsBar();
}

void TextManagement::UpdateCarData(int carID, int carSlot) {
    // The address of the context's own record is kept, so `savePlate` writes straight into it.
    carCustomization = &GameContext::Instance->GetOrDefaultCarCustomizationData(carID, carSlot);
}

void TextManagement::loadPlate(paintHolder& holder) {
    holderPaint = holder;
    plate = holder.plate;
    if (!plate)
        return;
    // With no saved plate, the text that the car's mesh already carries stays and is what the
    // input field starts from.
    if (!carCustomization->plate.empty())
        plate->setText(carCustomization->plate);
    // The field starts from what the plate shows, or opening the plate's tab would overwrite it.
    if (inputFieldPlate)
        inputFieldPlate->setTextSilently(plate->text());
    if (inputTextPlate)
        inputTextPlate->setText(plate->text());
}

// Puts a fixed text on the plate it finds, replacing what was there; `savePlate` comes here only
// while it has no plate.
void TextManagement::getMatData() {
    plate = holderPaint ? holderPaint->plate : Ref<TextMesh>();
    if (plate)
        plate->setText("VELMO");
}

void TextManagement::savePlate() {
    if (!plate)
        getMatData();
    if (!plate) {
        qtx::Logger::LogError("PLATE WAS NOT SAVED! - TEXT PLATE IS NULL");
        return;
    }
    carCustomization->plate = plate->text();
}

void TextManagement::clickNextFontBar() {
    curFontN = wrapped(curFontN - 1, static_cast<int>(fonts.size()));
    updateFontsBar();
}

void TextManagement::clickPrevFontBar() {
    curFontN = wrapped(curFontN + 1, static_cast<int>(fonts.size()));
    updateFontsBar();
}

void TextManagement::updateFontsBar() {
    if (fonts.empty())
        return;
    const int count = static_cast<int>(fonts.size());
    const Typeface current = fonts[wrapped(curFontN, count)];
    // Places 0, 1 and 2 stand for the offsets -1, 0 and +1. With five fonts and `curFontN` 0, the
    // bar shows fonts 4, 0 and 1.
    for (int place = 0; place < 3; ++place)
        if (fontsBar[place])
            fontsBar[place]->setTypeface(fonts[wrapped(curFontN + place - 1, count)]);
    if (decalText)
        decalText->setTypeface(current);
    if (inputText)
        inputText->setTypeface(current);
}

void TextManagement::onUpdate() {
    // The fields are polled each frame, and only for the open tab, so a field that is out of use
    // cannot overwrite the stamp or the plate.
    if (_paintType == PaintType::Text && inputFieldText) {
        const std::string typed = inputFieldText->text();
        if (inputText)
            inputText->setText(typed);
        if (decalText)
            decalText->setText(typed);
    }
    if (_paintType == PaintType::Plate && inputTextPlate && plate && inputFieldPlate) {
        const std::string typed = inputFieldPlate->text();
        inputTextPlate->setText(typed);
        plate->setText(typed);
    }
}

} // namespace game
