/*
 * Ties the platform's application events to the game. At launch it picks the picture set and
 * design resolution for the device, and only then creates the main object and enters the game.
 * Going to the background stops animation and music and opens the game menu over a stage in play;
 * coming back restarts both but leaves that menu open.
 */
#include "shell/TD_AppDelegate.h"

#include "battlefield/TD_GameMain.h"
#include "data/TD_Language.h"
#include "data/TD_SoundManage.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

TD_AppDelegate::~TD_AppDelegate()
{
    // Gives up the reference that came with new at launch.
    if (tdMain) tdMain->release();
}

bool TD_AppDelegate::applicationDidFinishLaunching()
{
    auto& director = engine::Director::instance();
    engine::GLView* view = director.getOpenGLView();
    switch (getTargetPlatform()) {
    case engine::TargetPlatform::IPad:
        TD_Language::apply({"iphonehd"});
        if (view) view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::NoBorder);
        break;
    case engine::TargetPlatform::IPhone:
        // The result of switching retina on decides between the large and the small picture set.
        TD_Language::apply({view && view->enableRetina(true) ? "iphonehd" : "iphone"});
        break;
    default:
        TD_Language::apply({"iphonehd"});
        if (view) view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
        break;
    }
    tdMain = new TD_Main;
    tdMain->init();
    tdMain->enterGame();
    return true;
}

void TD_AppDelegate::applicationDidEnterBackground()
{
    engine::Director::instance().stopAnimation();
    TD_SoundManage::pauseMusic();
    TD_GameMain* gameMain = getGameMain();
    if (!gameMain) return;
    TD_GameMenu* hud = gameMain->getGameMenu();
    // The pause button leaves the play state at "playing", so a paused stage opens the menu too.
    if (hud && gameMain->isStarted() && gameMain->getPlayState() == TD_GameMain::kPlaying) {
        hud->showGameMenu();
    }
}

void TD_AppDelegate::applicationWillEnterForeground()
{
    engine::Director::instance().startAnimation();
    TD_SoundManage::resumeMusic();
}
