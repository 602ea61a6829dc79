#pragma once
// The view the director draws into: frame size, design resolution and the retina switch. On the
// desktop the frame is the window's letterboxed drawing area (or the off-screen surface when
// headless).
#include "engine/base/Geometry.h"
#include "engine/core/ResolutionPolicy.h"

namespace engine {

class GLView {
public:
    explicit GLView(Size frameSize);

    Size getFrameSize() const { return m_frameSize; }
    // The whole surface is the frame: no bars.
    void setFrameSize(Size size);
    // A window of `pixels`: the frame becomes the largest centred area of the design's shape in it
    // (bars fill the rest), and follows later changes of the design resolution.
    void setWindowSize(Size pixels);
    // Where the frame lies in the window, in whole pixels from the top-left corner.
    Rect getViewport() const { return m_viewport; }
    // The design point drawn at a window pixel (y down).
    Vec2 windowToDesign(Vec2 pixel) const;

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Desktop screens have no retina mode; the switch reports whether it took effect.
    bool enableRetina(bool) { return false; }
    bool isRetinaEnabled() const { return false; }

private:
    void fitFrame();

    Size m_frameSize;
    Size m_windowSize;
    Rect m_viewport;
    bool m_letterboxed = false;
};

}  // namespace engine
