#pragma once

#include "engine/ui/graphics/graphic.hpp"

namespace engine {

/// A smooth-edged line through points, which are in canvas units from the pivot.
class Polyline : public Graphic {
public:
    Polyline() { takesPointers = false; }

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points) { change(points_, std::move(points)); }
    float thickness() const { return thickness_; }
    void setThickness(float thickness) { change(thickness_, thickness); }

private:
    void buildMesh(GraphicMesh& mesh) override;

    std::vector<Vec2> points_;
    float thickness_ = 2;
};

} // namespace engine
