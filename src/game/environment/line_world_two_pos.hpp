#pragma once

#include "engine/core/object.hpp"
#include "engine/render/effects/line_renderer.hpp"

namespace game {

/// Keeps a line drawn between two things that move.
class lineWorldTwoPos final : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line;

    void assign(engine::Transform& t1, engine::Transform& t2) { p = {t1, t2}; }

private:
    void onLateUpdate() override {
        if (p[0] && p[1])
            line->points = {p[0]->drawnPose().position, p[1]->drawnPose().position};
    }

    std::array<engine::Ref<engine::Transform>, 2> p;
};

} // namespace game
