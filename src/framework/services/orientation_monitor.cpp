#include "framework/services/orientation_monitor.hpp"

#include "engine/platform/screen.hpp"

namespace qtx {

using namespace engine;

constinit const EventAccessor<> OrientationMonitor::OnOrientationChanged{&subscribe, &unsubscribe};

bool OrientationMonitor::CheckLandscapeOrientation() {
    const Orientation orientation = Screen::orientation();
    return orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
}

void OrientationMonitor::subscribe(const Delegate<>& call) {
    if (!Screen::settings().rotatesToLandscape || !Screen::settings().rotatesToPortrait)
        return;
    CheckAgent().setEnabled(true);
    changed.add(call);
}

void OrientationMonitor::unsubscribe(const Delegate<>& call) {
    changed.remove(call);
    if (!changed && agent)
        agent->setEnabled(false);
}

void OrientationMonitor::onUpdate() {
    if (!changed || CheckLandscapeOrientation() == landscape)
        return;
    landscape = !landscape;
    changed.Invoke();
}

} // namespace qtx
