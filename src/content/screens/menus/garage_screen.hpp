#pragma once

namespace content {

/// The garage, which the start-up makes once for the whole run.
void registerGarageScreen();

} // namespace content
