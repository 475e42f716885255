/*
 * Builds two tile prefabs in code and registers them under the paths from showcaseStats. Each
 * builder makes its widgets first, then stores references to them in a view component that it adds
 * to the prefab's root. The car tile has two faces, a plain one and a painted one, which share a
 * name box and a repaint button.
 */
#include "content/screens/menus/variant_tiles.hpp"

#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "game/garage/showcase_stats.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr Vec2 tileSize(236, 150);

void buildPresetTile(Object& root) {
    const Box tile = becoming(root).box("Preset car").size(tileSize.x, tileSize.y);
    auto& view = root.add<CarPresetView>();

    const auto plain = tile.tile({"Showcase/AsItComes", "As it comes"}, nullptr, tileSize).named("Default car").fill();
    view._carView = plain.object();
    view._carButton = *plain;
    view._carImage = plain.part<SpriteImage>("Picture");

    const auto painted = tile.tile({"Showcase/Painted", "Painted"}, nullptr, tileSize).named("Painted car").fill();
    view._emptyView = painted.object();
    view._customizedCarButton = *painted;
    const auto own = painted.part("Window").picture().named("Variant picture").fill();
    // Index 1 puts the picture just above the window's first child and beneath its later ones.
    own->transform().setSiblingIndex(1);
    view._carRawImage = *own;

    const auto repaint = tile.iconButton("brush", 48).named("Repaint").inset(Anchor::TopRight, Theme::small);
    view._customizeSlot = repaint.object();
    view._customizeButton = *repaint;

    const auto nameBox = tile.image(roundedSprite(8), Theme::hudPanel).named("Name box");
    // Both anchors lie on the top edge, so the insets alone set the height: the bottom sits 34 +
    // small below that edge and the top small below it, which leaves 34.
    nameBox.fill({0, 1}, {1, 1}, {Theme::small, Theme::small, Theme::small, -34 - Theme::small});
    nameBox->takesPointers = false;
    view._carNameBoxes = {*nameBox};
    // Tinted lightly, as in the car list, so that the name stays plain to read on the chosen tile.
    view._selectedColor = Theme::accent.withAlpha(0.5f);
    view._unSelectedColor = Theme::hudPanel;
    const auto name = nameBox.note("", Theme::text).named("Car name").fill({Theme::small, 0});
    view._carNameTexts = {*name};
    // Neither face shows at first; the view holds the references needed to bring one up.
    plain.hidden();
    painted.hidden();
    repaint.hidden();
}

void buildNewVariantTile(Object& root) {
    const auto tile = becoming(root).tile({"Showcase/NewVariant", "New variant"}, nullptr, tileSize);
    tile.icon("add_circle", 56, Theme::accent).at(Anchor::Center, {0, 14});
    root.add<CreateNewCarVariant>()._button = *tile;
}

} // namespace

void registerVariantTiles() {
    Resources::addPrefab(showcaseStats::presetTilePath, &buildPresetTile);
    Resources::addPrefab(showcaseStats::newVariantTilePath, &buildNewVariantTile);
}

} // namespace content
