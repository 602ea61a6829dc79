/*
 * Starts the demo on an 800 by 480 design area stretched to fill the view, and stops and restarts
 * the animation as the application leaves and regains the foreground.
 */
#include "DemoApplication.h"

#include "DemoScene.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/GLView.h"

bool DemoApplication::applicationDidFinishLaunching()
{
    auto& director = engine::Director::instance();
    if (engine::GLView* view = director.getOpenGLView()) {
        view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    }
    // Set before the scene is created, as its init already loads atlases by relative name.
    engine::FileUtils::instance().setSearchFolders({"iphonehd"});
    DemoScene* scene = DemoScene::create();
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground()
{
    engine::Director::instance().stopAnimation();
}

void DemoApplication::applicationWillEnterForeground()
{
    engine::Director::instance().startAnimation();
}
