#pragma once
#include <string>

namespace engine {

// Draws the running scene once (Director::drawScene) with SDL's software renderer into an
// off-screen picture of the frame size and writes it as PNG. The director's own renderer is
// restored afterwards. False after one log line when drawing or writing fails.
bool captureScreenshot(const std::string& pngPath);

}  // namespace engine
