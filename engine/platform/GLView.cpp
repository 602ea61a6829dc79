/*
 * Keeps the window size, the part of the window that is drawn in and the director's frame size in
 * step. Every change of size ends by telling the director, whose view geometry then maps points
 * between frame and design.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace engine {

GLView::GLView(Size frameSize) : m_frameSize(frameSize), m_windowSize(frameSize), m_viewport({0, 0}, frameSize)
{
    Director::instance().setFrameSize(frameSize);
}

void GLView::setFrameSize(Size size)
{
    m_letterboxed = false;
    m_windowSize = size;
    m_viewport = Rect({0, 0}, size);
    m_frameSize = size;
    Director::instance().setFrameSize(size);
}

void GLView::setWindowSize(Size pixels)
{
    m_letterboxed = true;
    m_windowSize = pixels;
    fitFrame();
}

void GLView::fitFrame()
{
    Size design = Director::instance().getViewGeometry().designSize;
    float scale = 1.0f;
    if (design.width > 0 && design.height > 0) {
        // The tighter axis decides: a 1000x480 window and an 800x480 design give min(1.25, 1) = 1,
        // so an 800x480 frame starting at x = 100.
        scale = std::min(m_windowSize.width / design.width, m_windowSize.height / design.height);
    }
    // Whole pixels, so the bars are equal and the picture's edge is sharp.
    float width = std::max(1.0f, std::round(design.width * scale));
    float height = std::max(1.0f, std::round(design.height * scale));
    float x = std::floor((m_windowSize.width - width) * 0.5f);
    float y = std::floor((m_windowSize.height - height) * 0.5f);
    m_viewport = Rect(x, y, width, height);
    m_frameSize = {width, height};
    Director::instance().setFrameSize(m_frameSize);
}

Vec2 GLView::windowToDesign(Vec2 pixel) const
{
    // A pixel in a bar lands outside the frame, so callers can get points beyond the design's
    // edges.
    return Director::instance().getViewGeometry().frameToDesign(pixel - m_viewport.origin);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    Director::instance().setDesignResolution({width, height}, policy);
    // Refitting reads the design size back from the director, so it has to follow the call above.
    if (m_letterboxed) fitFrame();
}

}  // namespace engine
