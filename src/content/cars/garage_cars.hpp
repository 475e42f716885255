#pragma once

#include <string>

namespace content {

/// For each car that has a record: "garage/car" + id, the car to paint, and "preview/screen" + id, the camera that
/// takes its picture.
void registerGarageCars();

std::string garageCarPath(int id);
std::string previewRigPath(int id);

} // namespace content
