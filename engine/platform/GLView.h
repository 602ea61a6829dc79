#pragma once
// The view the director draws into: frame size, design resolution and the retina switch. On the
// desktop the frame is the window (or the off-screen surface when headless).
#include "engine/base/Geometry.h"
#include "engine/core/ResolutionPolicy.h"

namespace engine {

class GLView {
public:
    explicit GLView(Size frameSize);

    Size getFrameSize() const { return m_frameSize; }
    void setFrameSize(Size size);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Desktop screens have no retina mode; the switch reports whether it took effect.
    bool enableRetina(bool) { return false; }
    bool isRetinaEnabled() const { return false; }

private:
    Size m_frameSize;
};

}  // namespace engine
