#pragma once

namespace content {

/// Whether this gameplay scene offers the in-level showcase: a free-roam map driven outside any scenario.
bool hasShowcase();

/// The in-level showcase, closed, as an object of the scene; the HUD has the button that opens it.
void addShowcase();

} // namespace content
