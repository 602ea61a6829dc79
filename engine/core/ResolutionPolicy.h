#pragma once
#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    // Each axis scaled on its own: the design area fills the frame, stretched.
    ExactFit,
    // Uniform scale by the larger axis factor: the frame is filled, the overflow is cut.
    NoBorder,
};

// How design coordinates map to the frame (window pixels, y down).
struct ViewGeometry {
    Size frameSize{800, 480};
    Size designSize{800, 480};
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;

    float scaleX() const;
    float scaleY() const;
    // The part of the design area that is on screen, and its bottom-left corner.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Frame pixel (y down) to design point (y up), and back.
    Vec2 frameToDesign(Vec2 framePoint) const;
    Vec2 designToFrame(Vec2 designPoint) const;
};

}  // namespace engine
