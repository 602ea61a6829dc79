#pragma once
// Runs a scene on the headless director at a frame size of its own and writes one picture of it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Scene.h"

namespace preview {

// Makes `scene` the running scene of a design area of `size` (shown 1:1) and writes its picture
// as PNG. False after the engine's log line when the picture cannot be written.
bool captureSheet(engine::Scene* scene, engine::Size size, const std::string& pngPath);

}  // namespace preview
