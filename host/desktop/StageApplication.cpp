/*
 * Launches the game as DesktopGame does and then enters the stage given at construction; if either
 * step fails, the launch reports failure.
 */
#include "StageApplication.h"

#include <cstdio>

#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

bool StageApplication::applicationDidFinishLaunching()
{
    // The stage is tried only after the base launch has succeeded.
    return DesktopGame::applicationDidFinishLaunching() && enterStraight();
}

bool StageApplication::enterStraight()
{
    TD_Main* main = getMain();
    // Straight in means past the tutorial too, for this run only.
    TD_GameMain* gameMain = getGameMain();
    if (gameMain && gameMain->getGameMsg() && !withTutorial) gameMain->getGameMsg()->skipTeaching();
    if (main && main->enterStage(chapter, stage)) return true;
    std::fprintf(stderr, "glacis: there is no stage %d_%d in db/chapter.xml and db/guanqia.xml\n", chapter, stage);
    return false;
}
