#pragma once

#include "content/cars/body/sheet.hpp"
#include "content/cars/body/skin.hpp"

namespace content {

/// The skin with its panels, windows, wheel arches and features marked out.
Sheet layOutBody(const CarRecord& record, const BodySkin& skin, CarDetail detail);

} // namespace content
