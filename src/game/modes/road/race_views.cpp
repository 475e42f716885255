/*
 * Places the car's icon and the time bonus marks on the straight road's progress bar. Both move
 * along the same line between two anchored points, so a mark made at 0.4 sits where the icon will
 * be at 0.4.
 */
#include "game/modes/road/race_views.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

using namespace engine;

namespace {

// Progress is clamped, so 1.2 stops at the end; from x 0 to x 200, 0.25 gives 50.
Vec2 along(Vec2 from, Vec2 to, float progress) {
    const float share = clamp01(progress);
    return from + (to - from) * share;
}

} // namespace

void TimeBonusView::SetCollected(bool isCollected) {
    if (_image)
        _image->setColor(isCollected ? _collected : _default);
}

void TimeBonusView::SetProgressPosition(float progress) {
    if (RectTransform)
        RectTransform->setAnchoredPosition(along(_minPosition, _maxPosition, progress));
}

void TimeBonusView::Initialize(Vec2 minPosition, Vec2 maxPosition) {
    _minPosition = minPosition;
    _maxPosition = maxPosition;
}

void StraightRaceProgressBar::SetProgress(float progress) {
    if (_car)
        _car->setAnchoredPosition(along(_carMinPosition, _carMaxPosition, progress));
    if (_filler)
        _filler->setFillAmount(progress);
}

Ref<TimeBonusView> StraightRaceProgressBar::CreateTimeBonus(float progress) {
    if (!_timeBonusView)
        return {};
    Object& copy = _timeBonusView.instantiate(_timeBonusParent ? _timeBonusParent.get() : &transform());
    copy.setActive(true);
    auto* view = copy.get<TimeBonusView>();
    if (!view)
        return {};
    view->SetCollected(false);
    // The end points must be set before the position, which is worked out from them.
    view->Initialize(_carMinPosition, _carMaxPosition);
    view->SetProgressPosition(progress);
    return *view;
}

} // namespace game
