#pragma once

namespace content {

/// Registers the flags of the cars' countries and the names of their aspiration types.
void registerGarageTables();

} // namespace content
