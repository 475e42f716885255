#pragma once

#include "engine/core/component.hpp"

namespace qtx {

/// Shows the progress of scene transitions on its object, starting from nothing each time it is enabled.
class LoadingProgressView : public engine::Component {
    virtual void show(float progress) = 0;
    virtual void clear() { show(0); }

    void onEnable() override;
    void onDisable() override;
};

/// As the fill of its image.
class LoadingIndicator : public LoadingProgressView {
    void show(float progress) override;
};

/// As a percentage in its text.
class LoadingPercent : public LoadingProgressView {
    void show(float progress) override;
    void clear() override;
};

/// As the share of its parent's width that its rectangle reaches to.
class LoadingProgressRect : public LoadingProgressView {
    void show(float progress) override;
};

} // namespace qtx
