#include "engine/platform/GLView.h"

#include "engine/core/Director.h"

namespace engine {

GLView::GLView(Size frameSize) : m_frameSize(frameSize)
{
    Director::instance().setFrameSize(frameSize);
}

void GLView::setFrameSize(Size size)
{
    m_frameSize = size;
    Director::instance().setFrameSize(size);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    Director::instance().setDesignResolution({width, height}, policy);
}

}  // namespace engine
