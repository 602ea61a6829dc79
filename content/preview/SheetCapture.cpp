#include "SheetCapture.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/Screenshot.h"

namespace preview {

bool captureSheet(engine::Scene* scene, engine::Size size, const std::string& pngPath)
{
    // The purge below drains the autorelease pool, which may hold the scene's only reference.
    engine::RefPtr<engine::Scene> keep(scene);
    auto& director = engine::Director::instance();
    director.purge();
    director.setFrameSize(size);
    director.setDesignResolution(size, engine::ResolutionPolicy::ExactFit);
    director.runWithScene(scene);
    // One frame of no time makes the scene the running one without moving anything in it.
    director.mainLoop(0);
    bool written = engine::captureScreenshot(pngPath);
    director.purge();
    return written;
}

}  // namespace preview
