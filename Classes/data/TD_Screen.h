#pragma once
// The visible area of the screen and the full-screen pieces every page lays under its content,
// written once for the front end and the in-game screens alike.
#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {
class Layer;
class LayerColor;
}  // namespace engine

class TD_Screen {
public:
    // The dimmers' black is this opaque (of 255).
    static constexpr std::uint8_t kDimmerAlpha = 125;

    static engine::Size visibleSize();
    static engine::Vec2 visibleOrigin();
    static engine::Vec2 visibleCentre();
    // A black colour layer of kDimmerAlpha over the whole visible size.
    static engine::LayerColor* createDimmer();
    // A full-screen layer whose first child is the dimmer; the page's content goes on top.
    static engine::Layer* createOverlay();
};
