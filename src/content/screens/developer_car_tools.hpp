#pragma once

#include "content/screens/widgets.hpp"

namespace content {

/// The developer panel's row of the tools that build a car's template, run on the player's car: fitting the x-ray
/// suspension to the wheels, wiring the body into the car, giving it a deforming windscreen, gathering the fuel tank
/// into an x-ray picture of its own, and making its glass share one material.
void addTemplateToolsRow(const Box& panel);

} // namespace content
