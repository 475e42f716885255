/*
 * Each view listens to the loader's progress event only while it is enabled, and writes the value
 * to a component of its object. It clears itself before subscribing, so that nothing of an earlier
 * transition stays visible.
 */
#include "framework/scene_flow/loading_progress.hpp"

#include "engine/text/format.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

void LoadingProgressView::onEnable() {
    clear();
    SceneLoaderBase::OnLoadProgressChange.add(this, &LoadingProgressView::show);
}

void LoadingProgressView::onDisable() {
    SceneLoaderBase::OnLoadProgressChange.remove(this, &LoadingProgressView::show);
}

void LoadingIndicator::show(float progress) {
    object().require<SpriteImage>().setFillAmount(progress);
}

void LoadingPercent::show(float progress) {
    object().require<Text>().setText(toText(progress, "P1"));
}

void LoadingPercent::clear() {
    object().require<Text>().setText({});
}

void LoadingProgressRect::show(float progress) {
    // Only the right edge follows the progress: 0.25 puts it a quarter of the way across the
    // parent.
    object().require<RectTransform>().setAnchorMax({progress, 1});
}

} // namespace qtx
