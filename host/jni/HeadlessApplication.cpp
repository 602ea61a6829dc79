#include "HeadlessApplication.h"

#include <utility>

#include "battlefield/TD_GameMain.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

// The scheduler keys its callbacks by an object; this one exists only for that.
struct HeadlessApplication::FrameTarget : engine::Ref {};

HeadlessApplication::HeadlessApplication(int chapterNumber, int stageNumber, FrameHook frameHook)
    : chapter(chapterNumber), stage(stageNumber), hook(std::move(frameHook)), target(std::make_unique<FrameTarget>())
{
}

HeadlessApplication::~HeadlessApplication()
{
    engine::Director::instance().getScheduler().unscheduleAllForTarget(target.get());
}

bool HeadlessApplication::applicationDidFinishLaunching()
{
    if (!TD_AppDelegate::applicationDidFinishLaunching()) return false;
    if (chapter > 0) {
        TD_GameMain* gameMain = getGameMain();
        if (gameMain && gameMain->getGameMsg()) gameMain->getGameMsg()->skipTeaching();
        TD_Main* main = getMain();
        if (!main || !main->enterStage(chapter, stage)) {
            engine::log("host: there is no stage %d_%d to enter", chapter, stage);
            return false;
        }
    }
    if (hook) {
        // First in line, so the hook sees the frame before any of the game's timers act on it.
        engine::Director::instance().getScheduler().scheduleUpdate(target.get(), -1000, [this](float) {
            if (!hook(frame++)) engine::Director::instance().end();
        });
    }
    return true;
}
